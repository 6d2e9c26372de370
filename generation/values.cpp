#include "generation/values.h"

#include <QRegularExpression>
#include <array>
#include <cmath>

namespace talverne {

namespace {

constexpr int table_widths = 3;
constexpr int table_values = 1000;

QString padded_uncached(int v, int width)
{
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

std::optional<int> whole_number(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^[+-]?[0-9]{1,9}$"));
    const QString t = text.trimmed();
    if (!re.match(t).hasMatch())
        return std::nullopt;
    return t.toInt();
}

std::optional<int> knob_setting(const QString& text, int lo, int hi)
{
    static const QRegularExpression re(QStringLiteral("^[+-]?([0-9]{1,9}([.][0-9]*)?|[.][0-9]+)$"));
    const QString t = text.trimmed();
    if (!re.match(t).hasMatch())
        return std::nullopt;
    const double d = t.toDouble();
    const double r = std::nearbyint(d);  // default rounding mode: halves to even
    if (r < lo || r > hi)
        return std::nullopt;
    return static_cast<int>(r);
}

}  // namespace talverne
