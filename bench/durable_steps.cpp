/*
 * Creates a file under a name that must still be free, and forces both its bytes and its folder
 * entry to disk. The unnamed route is tried first, and only its refusal leads to the named one;
 * both share one write loop. Errors travel as errno values, with 0 for success.
 */
#include "durable_steps.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace talverne::bench {

namespace {

constexpr int unnamed_refused = -1;

bool has_no_unnamed_files(int error)
{
    // EISDIR comes from kernels that do not know O_TMPFILE and see a directory opened for writing.
    return error == EOPNOTSUPP || error == ENOTSUP || error == EISDIR || error == EINVAL;
}

int write_and_flush(int fd, const QByteArray& bytes)
{
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        // A write that returns 0 sets no errno; EIO ends the loop instead of retrying for ever.
        if (n <= 0)
            return n < 0 ? errno : EIO;
        p += n;
        left -= n;
    }
    return ::fsync(fd) == 0 ? 0 : errno;
}

int link_unnamed(int fd, int folder_fd, const char* name)
{
    char self[32];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    // The /proc entry is a symbolic link and must be followed to reach the file itself. A taken
    // name gives EEXIST.
    if (::linkat(AT_FDCWD, self, folder_fd, name, AT_SYMLINK_FOLLOW) == 0)
        return 0;
    // ENOENT can mean that /proc is not mounted; the descriptor is then linked directly.
    if (errno != ENOENT)
        return errno;
    return ::linkat(fd, "", folder_fd, name, AT_EMPTY_PATH) == 0 ? 0 : errno;
}

// Returns 0, an errno value, or unnamed_refused.
int through_unnamed_file(int folder_fd, const char* name, const QByteArray& bytes)
{
    const int fd = ::openat(folder_fd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0)
        return has_no_unnamed_files(errno) ? unnamed_refused : errno;
    int error = write_and_flush(fd, bytes);
    if (error == 0)
        error = link_unnamed(fd, folder_fd, name);
    ::close(fd);
    return error;
}

// A rename that may not replace, or a hard link where the file system lacks one.
int rename_without_replacing(int folder_fd, const char* temp, const char* name)
{
    if (::renameat2(folder_fd, temp, folder_fd, name, RENAME_NOREPLACE) == 0)
        return 0;
    // A taken name (EEXIST) ends here; the hard link below refuses one too.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return errno;
    if (::linkat(folder_fd, temp, folder_fd, name, 0) != 0)
        return errno;
    ::unlinkat(folder_fd, temp, 0);
    return 0;
}

int through_named_temporary(const QByteArray& folder, int folder_fd, const char* name, const QByteArray& bytes)
{
    QByteArray path = folder + "/.talverne-XXXXXX";
    const int fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0)
        return errno;
    const QByteArray temp = path.mid(folder.size() + 1);
    // mkostemp creates the file as 0600, and umask can be read only by setting it. A mask of 022
    // gives 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);  // the mode an ordinary new file gets
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    int error = write_and_flush(fd, bytes);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0)
        error = rename_without_replacing(folder_fd, temp.constData(), name);
    if (error != 0)
        ::unlinkat(folder_fd, temp.constData(), 0);
    return error;
}

}  // namespace

durable_outcome write_durably_by_hand(const QByteArray& folder, const QByteArray& name, const QByteArray& bytes,
                                      bool refuse_unnamed)
{
    durable_outcome o;
    const int folder_fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_fd < 0)
        return {errno, o.route};
    o.error = refuse_unnamed ? unnamed_refused : through_unnamed_file(folder_fd, name.constData(), bytes);
    if (o.error == unnamed_refused) {
        o.route = durable_route::named_temporary;
        o.error = through_named_temporary(folder, folder_fd, name.constData(), bytes);
    }
    // The new name is durable only once the folder is flushed. EINVAL, from a file system that
    // cannot flush folders, is accepted.
    if (o.error == 0 && ::fsync(folder_fd) != 0 && errno != EINVAL)
        o.error = errno;
    ::close(folder_fd);
    return o;
}

}  // namespace talverne::bench
