#pragma once
// An ordered list of lines carrying one group of sections from a build to the save.
// It offers exactly five operations; a line never holds a CR, LF or NUL (each
// becomes a blank).
//
// The lines are kept one after another in one text, with a table of where each
// one starts and how long it is: appending a line copies its characters and,
// once the text has grown to a build's size, allocates nothing. A replaced line
// is written over the old one when it fits, otherwise at the end of the text;
// the text is compacted before the characters no line uses outnumber the
// others, so a line rewritten at every key stroke never piles up copies.

#include "platform/text_file.h"

#include <QChar>
#include <QString>
#include <QStringBuilder>
#include <QStringView>
#include <memory>
#include <vector>

namespace talverne {

class section_buffer {
public:
    void clear();

    // A line built with `%` is written straight into the text, never made a QString.
    template <class A, class B>
    void append(const QStringBuilder<A, B>& line)
    {
        using parts = QConcatenable<QStringBuilder<A, B>>;
        storage old;
        QChar* out = open_line(parts::size(line), old);
        QChar* const start = out;
        parts::appendTo(line, out);
        lines_.push_back(close_line(start, out));
    }
    void append(QStringView line);
    void append(const QString& line) { append(QStringView(line)); }

    int count() const { return static_cast<int>(lines_.size()); }
    QString read(int i) const;

    void replace(int i, QStringView line);
    void replace(int i, const QString& line) { replace(i, QStringView(line)); }

    // The characters the text holds, those of replaced lines included.
    qsizetype held_characters() const { return size_; }

    // Every line at once, for the save to write them from the text as they stand.
    line_run run() const
    {
        settle();
        return line_run(QStringView(text_.get(), size_), lines_);
    }

private:
    // Left uninitialised: every character is written before it is read.
    using storage = std::unique_ptr<char16_t[]>;

    // Room for at most `most` more characters at the end of the text. When the
    // text has to move, its old storage goes to `old`, so that a line being
    // copied from this very buffer stays readable until the copy is done.
    QChar* open_line(qsizetype most, storage& old);
    // The characters written from `start` to `end` become a line.
    text_extent close_line(QChar* start, QChar* end);
    // Turns the breaks in the text added since the last look into blanks. Lines
    // are looked at when next read, in one pass, not each as it is added:
    // characters just copied are slow to read back at once.
    void settle() const;
    // Writes `line` over line i, whose old text is at least as long.
    void overwrite(text_extent& entry, QStringView line);
    // Copies the live lines, line `skip` left out, into a text of their own size
    // plus `room`; the old text goes to `old`.
    void compact(size_t skip, qsizetype room, storage& old);

    QChar* chars() const { return reinterpret_cast<QChar*>(text_.get()); }

    storage text_;
    qsizetype size_ = 0;
    qsizetype capacity_ = 0;
    mutable qsizetype settled_ = 0;
    qsizetype dead_ = 0;  // characters no line uses any more
    std::vector<text_extent> lines_;
};

}  // namespace talverne
