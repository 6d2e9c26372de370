/*
 * Converts numbers to text and text to numbers. Small values are padded from a table made on first
 * use, the others at each call. Reading goes through read_whole_number, which keeps the digits as
 * text beside a magnitude held at a bound; the range checks use that magnitude, so digits of any
 * length end in a value or in nothing, without overflow. knob_setting splits off a fraction first
 * and rounds the whole part by it.
 */
#include "generation/values.h"

#include "platform/blanks.h"

#include <algorithm>
#include <array>

namespace talverne {

namespace {

constexpr int table_widths = 3;
constexpr int table_values = 1000;

QString padded_uncached(int v, int width)
{
    // Widened before negating, since the lowest int has no positive int counterpart. The sign is
    // not counted in the width: -5 at width 3 gives -005.
    if (v < 0)
        return QStringLiteral("-") + QString::number(-static_cast<long long>(v)).rightJustified(width, QLatin1Char('0'));
    return QString::number(v).rightJustified(width, QLatin1Char('0'));
}

// A build pads tens of thousands of small numbers; handing out shared copies of
// texts made once spares an allocation for each of them.
using padded_table = std::array<std::array<QString, table_values>, table_widths>;

const padded_table& small_numbers()
{
    static const padded_table table = [] {
        padded_table t;
        for (int w = 1; w <= table_widths; ++w)
            for (int v = 0; v < table_values; ++v)
                t[w - 1][v] = padded_uncached(v, w);
        return t;
    }();
    return table;
}

}  // namespace

QString padded(int v, int width)
{
    if (v >= 0 && v < table_values && width >= 1 && width <= table_widths)
        return small_numbers()[width - 1][v];
    return padded_uncached(v, width);
}

namespace {

// ASCII digits only: the magnitude is computed as the code less '0', which would be wrong for the
// digits of other scripts.
bool is_digit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool all_digits(QStringView s) { return std::all_of(s.begin(), s.end(), is_digit); }

long long signed_value(const whole_number& n) { return n.negative ? -n.magnitude : n.magnitude; }

}  // namespace

std::optional<int> whole_number::within(int lo, int hi) const
{
    const long long v = signed_value(*this);
    if (v < lo || v > hi)
        return std::nullopt;
    return static_cast<int>(v);
}

// Clamps before narrowing, so the cast cannot overflow: 5000000000 held to [0, 100] gives 100.
// `lo` must not exceed `hi`.
int whole_number::held_to(int lo, int hi) const
{
    return static_cast<int>(std::clamp<long long>(signed_value(*this), lo, hi));
}

// Uses the digits, not the magnitude, so a number beyond the bound is still written in full.
QString whole_number::padded(int width) const
{
    return (negative ? QStringLiteral("-") : QString()) + digits.rightJustified(width, QLatin1Char('0'));
}

std::optional<whole_number> read_whole_number(QStringView text)
{
    QStringView t = without_blanks(text);
    const bool negative = t.startsWith(QLatin1Char('-'));
    if (negative || t.startsWith(QLatin1Char('+')))
        t = t.mid(1);
    // Refuses a lone sign, a second sign and a blank after the sign.
    if (t.isEmpty() || !all_digits(t))
        return std::nullopt;
    // Stops at the last digit, so "000" becomes "0" and not empty text; the test below can then
    // drop the sign of "-0".
    while (t.size() > 1 && t.front() == QLatin1Char('0'))
        t = t.mid(1);
    whole_number n{negative && t != QLatin1String("0"), t.toString(), 0};
    // The magnitude stops at the bound, long before a long long would overflow.
    for (QChar c : t)
        n.magnitude = std::min(std::min(n.magnitude, whole_number_beyond / 10) * 10 + (c.unicode() - '0'),
                               whole_number_beyond);
    return n;
}

std::optional<int> whole_number_in(QStringView text, int lo, int hi)
{
    const std::optional<whole_number> n = read_whole_number(text);
    return n ? n->within(lo, hi) : std::nullopt;
}

std::optional<int> knob_setting(const QString& text, int lo, int hi)
{
    const QStringView t = without_blanks(text);
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    if (point < 0)
        return whole_number_in(t, lo, hi);
    const QStringView whole_part = t.left(point);
    const QStringView fraction = t.mid(point + 1);
    const bool negative = whole_part.startsWith(QLatin1Char('-'));
    const bool bare_sign = whole_part == QLatin1String(negative ? "-" : "+");
    // "5." and ".5" are numbers, "." is not; no blank may stand inside.
    if (!all_digits(fraction) || (!whole_part.isEmpty() && is_blank(whole_part.back())) ||
        ((whole_part.isEmpty() || bare_sign) && fraction.isEmpty()))
        return std::nullopt;
    std::optional<whole_number> n = whole_part.isEmpty() || bare_sign ? read_whole_number(u"0")
                                                                      : read_whole_number(whole_part);
    if (!n)
        return std::nullopt;
    // Halves go to the even number, as the floating-point unit rounds by default.
    const bool over_half = !fraction.isEmpty() && fraction.front() >= QLatin1Char('5') &&
                           (fraction.front() > QLatin1Char('5') ||
                            std::any_of(fraction.begin() + 1, fraction.end(), [](QChar c) { return c != QLatin1Char('0'); }));
    const bool half = !fraction.isEmpty() && fraction.front() == QLatin1Char('5') && !over_half;
    // 2.5 stays 2, 3.5 becomes 4 and 2.51 becomes 3; the sign plays no part, so -3.5 becomes -4.
    if (over_half || (half && n->magnitude % 2 == 1)) {
        n->magnitude = std::min(n->magnitude + 1, whole_number_beyond);
        // Reading "-0" dropped the sign, so -0.7 needs it back to become -1. `digits` keeps its
        // old text, which within() does not read.
        n->negative = negative;
    }
    return n->within(lo, hi);
}

}  // namespace talverne
