#include "platform/text_file.h"

#include "platform/code_page.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace talverne {

namespace {

text_file_outcome system_failure(int error)
{
    text_file_outcome o;
    o.result = text_file_outcome::system_error;
    o.error_text = QString::fromLocal8Bit(std::strerror(error));
    return o;
}

qsizetype encoded_size(const line_runs& runs)
{
    qsizetype size = 0;
    for (const line_run& run : runs)
        for (qsizetype i = 0; i < run.count(); ++i)
            size += run.line(i).size() + 2;
    return size;
}

// Every line goes straight into one buffer of the file's size: each character
// Windows-1252 holds takes one byte, and a line with any other is refused.
text_file_outcome encode(const line_runs& runs, QByteArray& bytes)
{
    bytes.resize(encoded_size(runs));
    char* out = bytes.data();
    int index = 0;
    for (const line_run& run : runs) {
        for (qsizetype i = 0; i < run.count(); ++i) {
            const QStringView line = run.line(i);
            if (!encode_windows_1252_into(line, out)) {
                text_file_outcome o;
                o.result = text_file_outcome::unencodable_line;
                o.line_index = index;
                o.characters = encode_windows_1252(line.toString()).unencodable;
                return o;
            }
            out += line.size();
            *out++ = '\r';
            *out++ = '\n';
            ++index;
        }
    }
    return {};
}

int write_all(int fd, const QByteArray& bytes)
{
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return EIO;
        p += n;
        left -= n;
    }
    return 0;
}

// A new file gets the permissions an ordinary new file gets, not mkstemp's 0600.
void give_default_mode(int fd)
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
}

// Puts the temporary file in place; returns 0 or an errno value.
int put_in_place(const QByteArray& temp, const QByteArray& target, existing_target when_exists)
{
    if (when_exists == existing_target::replace)
        return ::rename(temp.constData(), target.constData()) == 0 ? 0 : errno;
    if (::renameat2(AT_FDCWD, temp.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return errno;
    // A file system without the no-replace rename: a hard link never replaces either.
    if (::link(temp.constData(), target.constData()) == 0) {
        ::unlink(temp.constData());
        return 0;
    }
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP)
        return errno;
    if (QFileInfo::exists(QFile::decodeName(target)))
        return EEXIST;
    return ::rename(temp.constData(), target.constData()) == 0 ? 0 : errno;
}

}  // namespace

text_file_outcome write_text_file(const QString& path, const QStringList& lines, existing_target when_exists)
{
    return write_text_file(path, line_runs{lines}, when_exists);
}

text_file_outcome write_text_file(const QString& path, const line_runs& lines, existing_target when_exists)
{
    QByteArray bytes;
    if (text_file_outcome bad = encode(lines, bytes); !bad.ok())
        return bad;

    const QByteArray target = QFile::encodeName(path);
    const QString folder = QFileInfo(path).path();
    QByteArray temp = QFile::encodeName(folder + QStringLiteral("/.talverne-XXXXXX"));
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return system_failure(errno);
    give_default_mode(fd);

    // No fsync: the rename alone gives the failed-save guarantee (no partial file, earlier file intact).
    int error = write_all(fd, bytes);
    if (::close(fd) != 0 && error == 0 && errno != EINTR)
        error = errno;
    if (error == 0)
        error = put_in_place(temp, target, when_exists);
    if (error != 0) {
        ::unlink(temp.constData());
        if (error == EEXIST && when_exists == existing_target::keep) {
            text_file_outcome o;
            o.result = text_file_outcome::target_exists;
            return o;
        }
        return system_failure(error);
    }
    return {};
}

}  // namespace talverne
