#pragma once
// What tells whether a file may have changed since it was last read: its
// identity, size and change times.

#include <optional>

namespace talverne {

struct file_stamp {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long size = 0;
    long long modified_ns = 0;
    long long changed_ns = 0;  // status change: moves on with every write and cannot be set back
    bool operator==(const file_stamp&) const = default;

    // Whether the file had not changed for a second at `now_ns`. File times are
    // coarse (a clock tick of some milliseconds), so a file rewritten within one
    // tick with the same size can keep its stamp; only a settled stamp tells
    // that the bytes are the same.
    bool settled_at(long long now_ns) const;
};

// The stamp of the open file `fd`, or nothing when it is no regular file.
std::optional<file_stamp> stamp_of_descriptor(int fd);

// The wall clock the file times are kept in, in nanoseconds since 1970.
long long file_clock_ns();

}  // namespace talverne
