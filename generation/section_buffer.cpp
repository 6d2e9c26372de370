#include "generation/section_buffer.h"

namespace talverne {

namespace {

// Every line of a build passes here: a line without a break is kept as it is,
// with no copy.
void make_single_line(QString& text)
{
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return;
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

}  // namespace

QString single_line(const QString& text)
{
    QString out = text;
    make_single_line(out);
    return out;
}

void section_buffer::append(QString line)
{
    make_single_line(line);
    lines_.push_back(std::move(line));
}

void section_buffer::replace(int i, QString line)
{
    make_single_line(line);
    lines_.at(static_cast<size_t>(i)) = std::move(line);
}

}  // namespace talverne
