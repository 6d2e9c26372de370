#pragma once
// A settings file or stop list opened for reading. Anything but a regular file
// (a folder, a pipe, a device) is not opened, and opening never waits: a pipe
// with no writer would hold open() for ever. The kind and the size are asked of
// the opened file itself, so nothing can swap the file between the two.

#include <QByteArray>
#include <QString>

#include <optional>

namespace talverne {

// The largest file the program reads; a larger one reads as missing.
constexpr long long largest_read_file = 64LL * 1024 * 1024;

class regular_file {
public:
    // Opens `path`; not open when it is no regular file or is larger than
    // `largest_read_file`, decided before any byte is read.
    explicit regular_file(const QString& path);
    ~regular_file();
    regular_file(const regular_file&) = delete;
    regular_file& operator=(const regular_file&) = delete;

    bool is_open() const { return fd_ >= 0; }

    // The whole file, read from its start; nothing when a read fails or the file
    // has grown past the largest size while it was read.
    std::optional<QByteArray> read_all() const;

    // Whether the file, read from its start, holds exactly `bytes`. Reads block
    // by block, so no second copy of the file is ever held.
    bool holds(const QByteArray& bytes) const;

private:
    int fd_ = -1;
    long long size_ = 0;  // at opening; the reads go by what is there
};

}  // namespace talverne
