#include "generation/section_buffer.h"

#include <algorithm>
#include <cstring>

namespace talverne {

namespace {

// True when some character is below 14, as CR, LF and NUL are. Four characters are
// looked at in one 64-bit word: a lane below 14 borrows into its top bit.
bool has_low_character(const char16_t* text, qsizetype n)
{
    constexpr quint64 ones = 0x0001000100010001ULL;
    constexpr quint64 tops = 0x8000800080008000ULL;
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        quint64 word;
        std::memcpy(&word, text + i, sizeof word);
        if ((word - 14 * ones) & ~word & tops)
            return true;
    }
    for (; i < n; ++i)
        if (text[i] < 14)
            return true;
    return false;
}

// Looks before it writes: almost no line holds a break.
void blank_breaks(QChar* start, QChar* end)
{
    if (!has_low_character(reinterpret_cast<const char16_t*>(start), end - start))
        return;
    for (QChar* c = start; c != end; ++c)
        if (*c == u'\r' || *c == u'\n' || *c == u'\0')
            *c = u' ';
}

}  // namespace

// The text keeps its storage, so the next build fills it without allocating.
void section_buffer::clear()
{
    size_ = 0;
    settled_ = 0;
    dead_ = 0;
    lines_.clear();
}

QChar* section_buffer::open_line(qsizetype most, storage& old)
{
    const qsizetype needed = size_ + most;
    if (needed > capacity_) {
        const qsizetype capacity = std::max(needed, 2 * capacity_);
        storage bigger(new char16_t[static_cast<size_t>(capacity)]);
        std::copy(text_.get(), text_.get() + size_, bigger.get());
        old = std::move(text_);
        text_ = std::move(bigger);
        capacity_ = capacity;
    }
    return chars() + size_;
}

text_extent section_buffer::close_line(QChar* start, QChar* end)
{
    const text_extent line{size_, end - start};
    size_ += line.size;
    return line;
}

void section_buffer::append(QStringView line)
{
    storage old;
    QChar* start = open_line(line.size(), old);
    lines_.push_back(close_line(start, std::copy(line.begin(), line.end(), start)));
}

void section_buffer::settle() const
{
    blank_breaks(chars() + settled_, chars() + size_);
    settled_ = size_;
}

QString section_buffer::read(int i) const
{
    settle();
    const text_extent& line = lines_.at(static_cast<size_t>(i));
    return QString(chars() + line.start, line.size);
}

void section_buffer::overwrite(text_extent& entry, QStringView line)
{
    QChar* start = chars() + entry.start;
    // The new text may be a view of this very text; an empty one may have no data at all.
    if (!line.isEmpty())
        std::memmove(start, line.data(), static_cast<size_t>(line.size()) * sizeof(QChar));
    blank_breaks(start, start + line.size());  // it may lie in the part already looked at
    dead_ += entry.size - line.size();
    entry.size = line.size();
}

void section_buffer::compact(size_t skip, qsizetype room, storage& old)
{
    settle();
    const qsizetype kept = size_ - dead_ - (skip < lines_.size() ? lines_[skip].size : 0);
    // Twice what is needed: room for many more replacements before the next compaction.
    const qsizetype capacity = 2 * (kept + room);
    storage text(new char16_t[static_cast<size_t>(capacity)]);
    qsizetype at = 0;
    for (size_t i = 0; i < lines_.size(); ++i) {
        text_extent& line = lines_[i];
        const qsizetype size = i == skip ? 0 : line.size;
        std::copy(text_.get() + line.start, text_.get() + line.start + size, text.get() + at);
        line = {at, size};
        at += size;
    }
    old = std::move(text_);
    text_ = std::move(text);
    capacity_ = capacity;
    size_ = at;
    settled_ = at;
    dead_ = 0;
}

void section_buffer::replace(int i, QStringView line)
{
    const size_t at = static_cast<size_t>(i);
    text_extent& entry = lines_.at(at);
    storage old;  // keeps `line` readable when it is a view of the text being moved
    if (line.size() <= entry.size) {
        overwrite(entry, line);
        if (dead_ > size_ - dead_)
            compact(lines_.size(), 0, old);
        return;
    }
    const qsizetype dead = dead_ + entry.size;
    const qsizetype live = size_ - dead;
    if (dead > live + line.size() || size_ + line.size() > capacity_)
        compact(at, line.size(), old);
    else
        dead_ = dead;
    QChar* start = open_line(line.size(), old);
    entry = close_line(start, std::copy(line.begin(), line.end(), start));
}

}  // namespace talverne
