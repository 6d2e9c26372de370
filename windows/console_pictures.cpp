/*
 * Paints the chooser's pictures in code, with no image files. Each function fills a new pixmap
 * with a ground colour, draws over it and returns it. The wood grain comes from a fixed formula of
 * picture and line number, so a sample looks the same each time it is drawn at the same size.
 */
#include "windows/console_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>
#include <cmath>

namespace talverne {

namespace {

// Fifteen wood tones, from pale maple to dark walnut.
constexpr std::array<QRgb, 15> wood_tones = {
    0xe8c99a, 0xdcb47c, 0xd0a066, 0xc48c52, 0xb87a44, 0xa96a3a, 0x9c5c32, 0x8e502c,
    0x824628, 0x743c22, 0x66341e, 0x5a2c1a, 0x4e2616, 0x422012, 0x361a0e,
};

// A small fixed sequence per picture, so the grain never uses the program's
// random generator.
double grain_noise(int i, int k)
{
    // Keeps the fraction of a large sine value, from 0 up to but not including 1. Callers shift k
    // by 40 for each property; with at most 12 lines to a picture, the series never overlap.
    const double x = std::sin((i + 1) * 12.9898 + k * 78.233) * 43758.5453;
    return x - std::floor(x);
}

}  // namespace

QPixmap wood_sample_picture(int i, int side)
{
    QPixmap pixmap(side, side);
    // at() throws for an index outside 0 to 14.
    const QColor base = QColor::fromRgb(wood_tones.at(i));
    pixmap.fill(base);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const int lines = 9 + i % 4;
    for (int k = 0; k < lines; ++k) {
        // Each line starts at a random height inside its own band, so the lines spread over the
        // whole height.
        const double y0 = side * (k + grain_noise(i, k)) / lines;
        const double wave = 1.5 + 3.0 * grain_noise(i, k + 40);
        const double period = side * (0.5 + grain_noise(i, k + 80));
        QPainterPath grain;
        grain.moveTo(0, y0);
        for (int x = 2; x <= side; x += 2)
            grain.lineTo(x, y0 + wave * std::sin(x * 6.2832 / period + k));
        // From 115 to 154, where 100 would leave the colour unchanged, so the grain is darker than
        // its ground.
        const int shade = 115 + static_cast<int>(40 * grain_noise(i, k + 120));
        p.setPen(QPen(base.darker(shade), 1.0 + grain_noise(i, k + 160)));
        p.drawPath(grain);
    }
    p.setPen(QPen(QColor(40, 24, 10), 1));
    // A one-pixel pen covers one pixel more than the given size, hence side - 1.
    p.drawRect(0, 0, side - 1, side - 1);
    return pixmap;
}

QPixmap button_style_picture(int i, QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(QColor(160, 120, 80));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area(4, 4, size.width() - 8, size.height() - 8);
    if (i == 0) {
        // A round ivory knob with a black rim.
        const double d = std::min(area.width(), area.height());
        // Centred with the shorter side as diameter: a 60 by 80 picture gives a knob 52 across.
        const QRectF knob(area.center().x() - d / 2, area.center().y() - d / 2, d, d);
        // The light centre sits up and to the left, which makes the knob look round.
        QRadialGradient face(knob.center() - QPointF(d / 6, d / 6), d / 1.6);
        face.setColorAt(0, QColor(255, 252, 235));
        face.setColorAt(1, QColor(205, 195, 160));
        p.setPen(QPen(Qt::black, 3));
        p.setBrush(face);
        p.drawEllipse(knob);
        p.setPen(QPen(QColor(60, 40, 20), 1));
        p.drawLine(QPointF(knob.left() + d * 0.25, knob.center().y()),
                   QPointF(knob.right() - d * 0.25, knob.center().y()));
    } else {
        // A tilting tablet with rounded corners.
        const QRectF tab(area.left() + area.width() * 0.2, area.top(), area.width() * 0.6, area.height());
        QLinearGradient face(tab.topLeft(), tab.bottomLeft());
        face.setColorAt(0, QColor(250, 245, 225));
        face.setColorAt(1, QColor(190, 175, 140));
        p.setPen(QPen(QColor(70, 50, 30), 2));
        p.setBrush(face);
        p.drawRoundedRect(tab, 5, 5);
        p.setPen(QPen(QColor(150, 30, 30), 2));
        p.drawLine(QPointF(tab.left() + 4, tab.top() + tab.height() * 0.3),
                   QPointF(tab.right() - 4, tab.top() + tab.height() * 0.3));
    }
    return pixmap;
}

}  // namespace talverne
