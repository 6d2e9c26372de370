#include "platform/regular_file.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace talverne {

namespace {

constexpr qsizetype block_size = 64 * 1024;

// Reads up to `n` bytes at `offset`: the count read, 0 at the end, below 0 on a failure.
qsizetype read_at(int fd, char* into, qsizetype n, long long offset)
{
    for (;;) {
        const ssize_t got = ::pread(fd, into, static_cast<size_t>(n), static_cast<off_t>(offset));
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

}  // namespace

regular_file::regular_file(const QString& path)
{
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat st {};
    if (fd_ >= 0 && ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= largest_read_file) {
        size_ = st.st_size;
        return;
    }
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

regular_file::~regular_file()
{
    if (fd_ >= 0)
        ::close(fd_);
}

std::optional<QByteArray> regular_file::read_all() const
{
    if (fd_ < 0)
        return std::nullopt;
    // Room for the size seen at opening and one more byte, which tells whether
    // the file has grown since.
    QByteArray bytes(static_cast<qsizetype>(size_) + 1, Qt::Uninitialized);
    qsizetype have = 0;
    for (;;) {
        if (have == bytes.size()) {
            if (have > largest_read_file)
                return std::nullopt;
            bytes.resize(std::min<qsizetype>(have + block_size, largest_read_file + 1));
        }
        const qsizetype got = read_at(fd_, bytes.data() + have, bytes.size() - have, have);
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        have += got;
    }
    bytes.resize(have);
    return bytes;
}

bool regular_file::holds(const QByteArray& bytes) const
{
    if (fd_ < 0)
        return false;
    QByteArray block(block_size, Qt::Uninitialized);
    qsizetype at = 0;
    for (;;) {
        // One byte past the end of `bytes` is asked for too: a longer file differs.
        const qsizetype want = std::min(block_size, bytes.size() - at + 1);
        const qsizetype got = read_at(fd_, block.data(), want, at);
        if (got < 0)
            return false;
        if (got == 0)
            return at == bytes.size();
        if (at + got > bytes.size() || std::memcmp(block.constData(), bytes.constData() + at, size_t(got)) != 0)
            return false;
        at += got;
    }
}

}  // namespace talverne
