#pragma once
// The designs ask for "MS Sans Serif", which Debian ships only as a 13-pixel
// bitmap without a bold. Liberation Sans (Arial's metrics) sets the design's
// captions within their controls at the design sizes, where DejaVu Sans runs a
// tenth wider; DejaVu Sans serves when Liberation Sans is missing. Naming the
// faces rather than a generic family gives the same face on every platform.

#include <QFont>
#include <QStringList>

namespace talverne {

inline QFont design_font(double points, bool bold)
{
    QFont f(QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Window layouts are given in twips; the screen has 15 twips to the pixel.
constexpr int twips(int t) { return t / 15; }

}  // namespace talverne
