#pragma once
// A control's designed background colour. Only the window and button roles take
// it, so the boxes, lists and indicators inside keep their own white.

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace talverne {

inline void paint_background(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::Button, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

}  // namespace talverne
