#pragma once
// An ordered list of lines carrying one group of sections from a build to the save.
// It offers exactly five operations; a line never holds a line break.
//
// The lines are kept one after another in one text, with a table of where each
// one starts and how long it is: appending a line copies its characters and,
// once the text has grown to a build's size, allocates nothing. A replaced line
// is added at the end of the text and its entry in the table points there.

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

    QChar* chars() const { return reinterpret_cast<QChar*>(text_.get()); }

    storage text_;
    qsizetype size_ = 0;
    qsizetype capacity_ = 0;
    mutable qsizetype settled_ = 0;
    std::vector<text_extent> lines_;
};

// A line with every CR and LF turned into a blank, so one line stays one line.
QString single_line(const QString& text);

}  // namespace talverne
