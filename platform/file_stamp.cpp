/*
 * Builds a file's stamp from fstat() and reads the wall clock, both as single nanosecond counts so
 * that they compare directly.
 */
#include "platform/file_stamp.h"

#include <sys/stat.h>
#include <time.h>

namespace talverne {

namespace {

constexpr long long second_ns = 1000000000LL;

long long nanoseconds(const timespec& t) { return static_cast<long long>(t.tv_sec) * second_ns + t.tv_nsec; }

std::optional<file_stamp> regular_stamp(const struct stat& st)
{
    if (!S_ISREG(st.st_mode))
        return std::nullopt;
    return file_stamp{st.st_dev, st.st_ino, st.st_size, nanoseconds(st.st_mtim), nanoseconds(st.st_ctim)};
}

}  // namespace

bool file_stamp::settled_at(long long now_ns) const
{
    // Exactly one second is enough: at 5000000000 a change at 4000000000 has settled, one at
    // 4000000001 has not, nor has one dated in the future.
    return modified_ns <= now_ns - second_ns && changed_ns <= now_ns - second_ns;
}

std::optional<file_stamp> stamp_of_descriptor(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return std::nullopt;
    return regular_stamp(st);
}

long long file_clock_ns()
{
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return nanoseconds(now);
}

}  // namespace talverne
