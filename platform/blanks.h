#pragma once
// Blanks, as the settings file, the stop lists and whole numbers know them:
// space and tab only, never the wider Unicode white space.

#include <QByteArrayView>
#include <QChar>
#include <QStringView>

namespace talverne {

inline bool is_blank(char c) { return c == ' ' || c == '\t'; }
inline bool is_blank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

namespace detail {
template <class View>
View without_blanks(View s)
{
    while (!s.isEmpty() && is_blank(s.front()))
        s = s.sliced(1);
    while (!s.isEmpty() && is_blank(s.back()))
        s.chop(1);
    return s;
}
}  // namespace detail

// The view without the blanks at both ends (a view: never of a temporary).
inline QStringView without_blanks(QStringView s) { return detail::without_blanks(s); }
inline QByteArrayView without_blanks(QByteArrayView s) { return detail::without_blanks(s); }

}  // namespace talverne
