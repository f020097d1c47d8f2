#pragma once

#include "DesignElement.h"

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

// The designer's surface without its window: the elements in creation order,
// the count of field elements, the proposed field names, where new elements
// go, the press and drag of one element, and the description written from
// it all. Everything that reaches the surface is checked against what a
// description can hold, so writing it never fails.
class DesignSurface
{
public:
    static constexpr int MaxFields = 32;
    // A larger picture would be written whole but read back cut.
    static constexpr int MaxPicturePixels = ElementMasque::MaxPicturePixels;
    static constexpr int MaxPictureSide = 0xFFF;
    // A text field 0 wide could never be clicked into.
    static constexpr int MinTextFieldWidth = 1;
    static constexpr int MaxTextFieldWidth = 0xFFF;
    static constexpr int MaxShapeSide = 0xFFFF;
    static constexpr int MaxFontSize = 0xFF;
    static constexpr int MaxPosition = 0xFFFF;
    static constexpr int MinImageFieldSide = 10;

    // What came of a new or changed element.
    enum class Outcome {
        Done,
        // Nothing happens and nothing is said: an empty text or name, an
        // image field side below 10.
        Ignored,
        // Nothing happens; the message says why.
        Refused,
    };

    // `reservedNames` are names a text field may not take (compared without
    // regard to case), beside the names of the other text fields.
    explicit DesignSurface(const QStringList &reservedNames = {});

    const QList<DesignElement> &Elements() const { return m_elements; }
    int fieldCount() const;

    // An empty surface (InitN, and after the description is written).
    void clear();
    // Each showing of the window: the names start again at CHAMP1 and no
    // element is selected.
    void startShowing();

    // Each use of a field tool. With 32 field elements on the surface it
    // refuses ("Vous avez déjà 32 champs"); otherwise it uses up one number,
    // whatever comes of the dialog.
    bool takeFieldNumber(QString *message);
    int CompteurChamps() const { return m_compteurChamps; }
    // "CHAMP" and the number last used up.
    QByteArray proposedName() const;

    // The value of an element that a refusal is about.
    enum class Value { None, Text, Font, Width, Height, Thickness };

    // Checks an element; `index` is the element it would replace, or -1.
    // A refusal says which value it is about in `fault`.
    Outcome check(
        const DesignElement &element, int index, QString *message, Value *fault = nullptr) const;
    // Appends a new element placed for a window of this outer size: centred
    // across, and centred down too except for labels and text fields, whose
    // top is at half the height; never at a negative position.
    Outcome add(DesignElement element, QSize window, QString *message);
    // Replaces an element's values; it keeps its left and top edges.
    Outcome change(int index, DesignElement element, QString *message);
    // The elements after it move up one place. Ends any press.
    void remove(int index);

    // Taking back and doing again what the designer's history keeps. An
    // element comes back at `index`, where it was, with its own position;
    // it is checked as a new one, the 32 fields included.
    Outcome restore(int index, DesignElement element, QString *message);
    // The element at `index` takes these values, position included; checked
    // as a change.
    Outcome replace(int index, DesignElement element, QString *message);
    // The element at `index` goes to this position, as a drag would take it.
    void moveTo(int index, QPoint position);

    // A press on the element at `index` (any button), `offset` inside it.
    void press(int index, QPoint offset);
    // The mouse at `point` on the surface: the pressed element follows it,
    // stopped at 0 on the left and at the top. False when nothing moved.
    bool drag(QPoint point);
    void release();
    int Selection() const { return m_selection; }
    bool Deplacement() const { return m_deplacement; }

    // One line per element in surface order, replacing `lines`; false with
    // the message of the first element that cannot be written.
    bool write(QList<QByteArray> *lines, QString *error) const;

    static QString fieldsFullMessage();

private:
    bool nameTaken(const QByteArray &name, int except) const;

    QList<DesignElement> m_elements;
    QList<QByteArray> m_reservedNames;
    int m_compteurChamps = 0;
    int m_selection = -1;
    bool m_deplacement = false;
    // Where inside the pressed element the press began.
    QPoint m_decalage;
};
