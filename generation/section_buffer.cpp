#include "generation/section_buffer.h"

namespace talverne {

QString single_line(const QString& text)
{
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString out = text;
    out.replace(QLatin1Char('\r'), QLatin1Char(' '));
    out.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return out;
}

void section_buffer::append(const QString& line)
{
    lines_.push_back(single_line(line));
}

void section_buffer::replace(int i, const QString& line)
{
    lines_.at(static_cast<size_t>(i)) = single_line(line);
}

}  // namespace talverne
