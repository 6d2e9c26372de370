#pragma once
// Writes a whole text file at once: the lines in Windows-1252, each ended by
// CR LF. The bytes go into a file of the destination folder that has no name
// yet, are flushed to the disk, and only then get the target's name; the folder
// is flushed after. A failure, a kill or a power cut leaves no partial file, no
// stray temporary file and the earlier file, if any, as it was (but see the
// hidden named file below). A file-size limit makes the write fail with the
// system's text instead of ending the program.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <span>
#include <vector>

namespace talverne {

struct text_file_outcome {
    enum kind { written, unencodable_line, target_exists, system_error };
    kind result = written;
    int line_index = -1;     // unencodable_line: the first line that cannot be written
    QString characters;      // unencodable_line: the characters Windows-1252 lacks
    QString error_text;      // system_error: the system's text
    bool ok() const { return result == written; }
};

enum class existing_target { replace, keep };

// Where one line lies in a text that holds many.
struct text_extent {
    qsizetype start = 0;
    qsizetype size = 0;
};

// A run of lines as the caller keeps them: a list of strings, or one text with
// the extent of each line in it.
class line_run {
public:
    line_run(std::span<const QString> lines) : strings_(lines) {}
    line_run(const QStringList& lines) : strings_(lines.constData(), static_cast<size_t>(lines.size())) {}
    line_run(QStringView text, std::span<const text_extent> lines) : text_(text), extents_(lines), in_text_(true) {}

    qsizetype count() const { return static_cast<qsizetype>(in_text_ ? extents_.size() : strings_.size()); }
    QStringView line(qsizetype i) const
    {
        const size_t at = static_cast<size_t>(i);
        return in_text_ ? text_.sliced(extents_[at].start, extents_[at].size) : QStringView(strings_[at]);
    }

private:
    std::span<const QString> strings_;
    QStringView text_;
    std::span<const text_extent> extents_;
    bool in_text_ = false;
};

// The file's lines as consecutive runs (say one run per list the lines are
// kept in), so that a caller's lines are written without being copied first.
// A line index counts across the runs.
using line_runs = std::vector<line_run>;

// `path` is a native path. With existing_target::keep an existing file of that
// name is never replaced: the outcome is target_exists and nothing is written.
// Where the file system has no unnamed files, and to replace a file, the bytes
// go into a hidden named file (".talverne-" and six characters) first, which a
// kill in the middle leaves behind.
text_file_outcome write_text_file(const QString& path, const line_runs& lines,
                                  existing_target when_exists = existing_target::replace);
text_file_outcome write_text_file(const QString& path, const QStringList& lines,
                                  existing_target when_exists = existing_target::replace);

// For tests: looks between the steps of a write.
struct text_file_probes {
    std::function<void()> halfway;                  // once the first half of the bytes is written
    std::function<int(int fd, int error)> flushed;  // after each fsync, with its errno or 0; gives the one to go on with
    bool refuse_unnamed_files = false;              // as on a file system that has none
};
text_file_probes& text_file_test_probes();

}  // namespace talverne
