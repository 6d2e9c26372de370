#include "platform/text_file.h"

#include "platform/code_page.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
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

text_file_probes& probes()
{
    static text_file_probes p;
    return p;
}

// A write beyond a file-size limit then fails with EFBIG, as on a full disk,
// instead of ending the program in the middle of a save.
void ignore_file_size_signal()
{
    static const bool ignored = [] {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        return ::sigaction(SIGXFSZ, &ignore, nullptr) == 0;
    }();
    (void)ignored;
}

int write_all(int fd, const char* p, qsizetype left)
{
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

// Flushes a file or a folder to the disk; returns 0 or an errno value.
int flush(int fd)
{
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    return probes().flushed ? probes().flushed(fd, error) : error;
}

// Writes the bytes and flushes them to the disk; returns 0 or an errno value.
int write_durably(int fd, const QByteArray& bytes)
{
    const qsizetype half = bytes.size() / 2;
    int error = write_all(fd, bytes.constData(), half);
    if (error == 0 && probes().halfway)
        probes().halfway();
    if (error == 0)
        error = write_all(fd, bytes.constData() + half, bytes.size() - half);
    if (error == 0)
        error = flush(fd);
    return error;
}

// The folder of the target, open for the whole write so that the name is given
// and flushed in the folder the write began in.
struct target_place {
    QByteArray folder;
    QByteArray name;
    int folder_fd = -1;
    int open_error = 0;

    explicit target_place(const QString& path)
        : folder(QFile::encodeName(QFileInfo(path).path())), name(QFile::encodeName(QFileInfo(path).fileName()))
    {
        folder_fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        open_error = folder_fd < 0 ? errno : 0;
    }
    ~target_place()
    {
        if (folder_fd >= 0)
            ::close(folder_fd);
    }
    target_place(const target_place&) = delete;
    target_place& operator=(const target_place&) = delete;
};

constexpr int no_unnamed_files = -1;

bool refuses_unnamed_files(int error)
{
    return error == EOPNOTSUPP || error == ENOTSUP || error == EISDIR || error == EINVAL;
}

// Gives an unnamed file its name; a link never replaces an existing name.
int give_name(int fd, const target_place& place)
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    if (::linkat(AT_FDCWD, self.constData(), place.folder_fd, place.name.constData(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    const int error = errno;
    if (error != ENOENT || ::access("/proc/self/fd", F_OK) == 0)
        return error;
    // No /proc: the file's own descriptor, where the system allows it.
    return ::linkat(fd, "", place.folder_fd, place.name.constData(), AT_EMPTY_PATH) == 0 ? 0 : errno;
}

// Returns 0, an errno value, or no_unnamed_files when the file system has none.
int write_unnamed(const target_place& place, const QByteArray& bytes)
{
    const int fd = probes().refuse_unnamed_files
                       ? (errno = EOPNOTSUPP, -1)
                       : ::openat(place.folder_fd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0)
        return refuses_unnamed_files(errno) ? no_unnamed_files : errno;
    int error = write_durably(fd, bytes);
    if (error == 0)
        error = give_name(fd, place);
    ::close(fd);  // unnamed, the file goes with its last descriptor
    return error;
}

// A new file gets the permissions an ordinary new file gets, not mkstemp's 0600.
void give_default_mode(int fd)
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
}

// Puts the hidden file in place; returns 0 or an errno value.
int put_in_place(const QByteArray& temp, const target_place& place, existing_target when_exists)
{
    const int at = place.folder_fd;
    const char* name = place.name.constData();
    if (when_exists == existing_target::replace)
        return ::renameat(at, temp.constData(), at, name) == 0 ? 0 : errno;
    if (::renameat2(at, temp.constData(), at, name, RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return errno;
    // A file system without the no-replace rename: a hard link never replaces either.
    if (::linkat(at, temp.constData(), at, name, 0) == 0) {
        ::unlinkat(at, temp.constData(), 0);
        return 0;
    }
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP)
        return errno;
    if (::faccessat(at, name, F_OK, AT_SYMLINK_NOFOLLOW) == 0)
        return EEXIST;
    return ::renameat(at, temp.constData(), at, name) == 0 ? 0 : errno;
}

// The same through a hidden named file; returns 0 or an errno value.
int write_named(const target_place& place, const QByteArray& bytes, existing_target when_exists)
{
    QByteArray template_path = place.folder + "/.talverne-XXXXXX";
    const int fd = ::mkostemp(template_path.data(), O_CLOEXEC);
    if (fd < 0)
        return errno;
    const QByteArray temp = template_path.mid(place.folder.size() + 1);
    give_default_mode(fd);
    int error = write_durably(fd, bytes);
    if (::close(fd) != 0 && error == 0 && errno != EINTR)
        error = errno;
    if (error == 0)
        error = put_in_place(temp, place, when_exists);
    if (error != 0)
        ::unlinkat(place.folder_fd, temp.constData(), 0);
    return error;
}

// Makes the new name itself last; a file system that cannot flush a folder
// says EINVAL, and its names are as lasting as it makes them.
int flush_folder(const target_place& place)
{
    const int error = flush(place.folder_fd);
    return error == EINVAL ? 0 : error;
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

    ignore_file_size_signal();
    const target_place place(path);
    if (place.open_error != 0)
        return system_failure(place.open_error);
    // Replacing needs a named file to rename from.
    int error = when_exists == existing_target::keep ? write_unnamed(place, bytes) : no_unnamed_files;
    if (error == no_unnamed_files)
        error = write_named(place, bytes, when_exists);
    if (error == 0) {
        error = flush_folder(place);
        // A name that may not last is no saved file; a replaced one is gone anyway.
        if (error != 0 && when_exists == existing_target::keep)
            ::unlinkat(place.folder_fd, place.name.constData(), 0);
    }
    if (error == EEXIST && when_exists == existing_target::keep) {
        text_file_outcome o;
        o.result = text_file_outcome::target_exists;
        return o;
    }
    return error == 0 ? text_file_outcome{} : system_failure(error);
}

text_file_probes& text_file_test_probes() { return probes(); }

}  // namespace talverne
