#pragma once
// The designs ask for "MS Sans Serif"; a sans-serif stands in where it is missing.

#include <QFont>
#include <QStringList>

namespace talverne {

inline QFont design_font(double points, bool bold)
{
    QFont f(QStringList{QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"),
                        QStringLiteral("Liberation Sans"), QStringLiteral("Sans Serif")});
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Window layouts are given in twips; the screen has 15 twips to the pixel.
constexpr int twips(int t) { return t / 15; }

}  // namespace talverne
