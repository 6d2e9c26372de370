#pragma once
// A control's designed background colour. Only the window and button roles take
// it, so the boxes, lists and indicators inside keep their own white.

#include <QColor>
#include <QPalette>
#include <QWidget>
#include <optional>

namespace talverne {

// A text colour, when given, comes in the same palette change: each change
// reaches every child, and a division window makes seventy stop slots.
inline void paint_background(QWidget* w, const QColor& colour, std::optional<QColor> text = std::nullopt)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::Button, colour);
    if (text) {
        p.setColor(QPalette::WindowText, *text);
        p.setColor(QPalette::Text, *text);
    }
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

}  // namespace talverne
