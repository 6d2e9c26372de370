#include "generation/section_buffer.h"

#include <algorithm>

namespace talverne {

namespace {

void blank_breaks(QChar* start, QChar* end)
{
    for (QChar* c = start; c != end; ++c)
        if (*c == QLatin1Char('\r') || *c == QLatin1Char('\n'))
            *c = QLatin1Char(' ');
}

}  // namespace

QString single_line(const QString& text)
{
    QString out = text;
    if (out.contains(QLatin1Char('\r')) || out.contains(QLatin1Char('\n')))
        blank_breaks(out.begin(), out.end());
    return out;
}

// The text keeps its storage, so the next build fills it without allocating.
void section_buffer::clear()
{
    text_.clear();
    lines_.clear();
}

QChar* section_buffer::open_line(qsizetype most, std::vector<char16_t>& old)
{
    const size_t start = text_.size();
    const size_t needed = start + static_cast<size_t>(most);
    if (needed > text_.capacity()) {
        std::vector<char16_t> bigger;
        bigger.reserve(std::max(needed, 2 * text_.capacity()));
        bigger.assign(text_.begin(), text_.end());
        old.swap(text_);
        text_.swap(bigger);
    }
    text_.resize(needed);
    return reinterpret_cast<QChar*>(text_.data() + start);
}

text_extent section_buffer::close_line(QChar* start, QChar* end)
{
    blank_breaks(start, end);
    const qsizetype offset = start - reinterpret_cast<QChar*>(text_.data());
    const qsizetype size = end - start;
    text_.resize(static_cast<size_t>(offset + size));
    return {offset, size};
}

void section_buffer::append(QStringView line)
{
    std::vector<char16_t> old;
    QChar* start = open_line(line.size(), old);
    lines_.push_back(close_line(start, std::copy(line.begin(), line.end(), start)));
}

QString section_buffer::read(int i) const
{
    const text_extent& line = lines_.at(static_cast<size_t>(i));
    return QString(reinterpret_cast<const QChar*>(text_.data() + line.start), line.size);
}

void section_buffer::replace(int i, QStringView line)
{
    text_extent& entry = lines_.at(static_cast<size_t>(i));
    std::vector<char16_t> old;
    QChar* start = open_line(line.size(), old);
    entry = close_line(start, std::copy(line.begin(), line.end(), start));
}

}  // namespace talverne
