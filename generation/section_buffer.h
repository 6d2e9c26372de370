#pragma once
// An ordered list of lines carrying one group of sections from a build to the save.
// It offers exactly five operations; a line never holds a line break.

#include <QString>
#include <span>
#include <vector>

namespace talverne {

class section_buffer {
public:
    void clear() { lines_.clear(); }
    void append(QString line);
    int count() const { return static_cast<int>(lines_.size()); }
    const QString& read(int i) const { return lines_.at(static_cast<size_t>(i)); }
    void replace(int i, QString line);

    // Every line at once, for the save to write them as they stand.
    std::span<const QString> lines() const { return lines_; }

private:
    std::vector<QString> lines_;
};

// A line with every CR and LF turned into a blank, so one line stays one line.
QString single_line(const QString& text);

}  // namespace talverne
