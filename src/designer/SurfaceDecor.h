#pragma once

#include "maskview/MaskDecor.h"

#include <QWidget>

// A label, a line, a rectangle or a picture on the designer's surface: one
// decoration, drawn as the card page draws it, a label's box of the
// surface's colour.
class SurfaceDecor : public QWidget
{
    Q_OBJECT

public:
    explicit SurfaceDecor(const MaskDecor &decor, QWidget *parent = nullptr);

    const MaskDecor &decor() const { return m_decor; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    MaskDecor m_decor;
};
