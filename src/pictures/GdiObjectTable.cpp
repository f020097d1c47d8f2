/*
 * Keeps a metafile's objects by index in a hash. Records that name no index get the lowest freed
 * slot or else the next new one. A running sum tracks the pixels held by brush patterns across all
 * live objects. Each insert takes its slot, trims the pattern against the shared allowance, then
 * adds its pixels to the sum, which remove subtracts again.
 */
#include "GdiObjectTable.h"

#include "PictureLimits.h"

namespace {

qint64 patternPixels(const GdiObject &object)
{
    return object.kind == GdiObject::Brush
        ? qint64(object.brush.pattern.width()) * object.brush.pattern.height()
        : 0;
}

} // namespace

void GdiObjectTable::keepPatternWithinBounds(GdiObject &object) const
{
    // Patterns share one allowance; past it a pattern brush paints its colour.
    if (patternPixels(object) + m_patternPixels > PictureLimits::kMaxBitmapPixels) {
        object.brush.pattern = QImage();
        object.brush.style = GdiBrush::Solid;
    }
}

bool GdiObjectTable::insert(quint32 index, GdiObject object)
{
    if (index >= PictureLimits::kMaxObjects)
        return false;
    // Removing first gives back the replaced object's pattern pixels before the new pattern is
    // measured against the allowance.
    remove(index);
    keepPatternWithinBounds(object);
    m_patternPixels += patternPixels(object);
    m_objects.insert(index, std::move(object));
    return true;
}

qint64 GdiObjectTable::insertFirstFree(GdiObject object)
{
    quint32 index;
    if (!m_freed.empty()) {
        // std::set is ordered, so begin() is the lowest free slot, matching the old metafiles'
        // rule.
        index = *m_freed.begin();
        m_freed.erase(m_freed.begin());
    } else if (m_next < PictureLimits::kMaxObjects) {
        index = m_next++;
    } else {
        return -1;
    }
    keepPatternWithinBounds(object);
    m_patternPixels += patternPixels(object);
    m_objects.insert(index, std::move(object));
    return index;
}

const GdiObject *GdiObjectTable::find(quint32 index) const
{
    const auto it = m_objects.constFind(index);
    return it == m_objects.constEnd() ? nullptr : &*it;
}

void GdiObjectTable::remove(quint32 index)
{
    const auto it = m_objects.find(index);
    if (it == m_objects.end())
        return;
    m_patternPixels -= patternPixels(*it);
    m_objects.erase(it);
    // Indexes at or above m_next, which only insert can fill, are not recorded as free.
    if (index < m_next)
        m_freed.insert(index);
}
