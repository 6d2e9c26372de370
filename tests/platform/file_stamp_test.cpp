/*
 * Checks the stamp by which a changed file is recognised: a missing path or a folder has none, and
 * a rewrite changes it. A stamp counts as settled once a full second has passed since the later of
 * its two times. Real files and stamps with made-up times are both used.
 */
#include "platform/file_stamp.h"
#include "support/temp_folder.h"

#include <QFile>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace talverne {
namespace {

// The stamp of whatever is at `path`, through the descriptor the reader uses.
std::optional<file_stamp> stamp_of(const QString& path)
{
    // Without O_NONBLOCK, opening a pipe that has no writer would wait.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::optional<file_stamp> stamp = stamp_of_descriptor(fd);
    ::close(fd);
    return stamp;
}

TEST(FileStamp, OnlyARegularFileHasOneAndItMovesWithItsBytes)
{
    testing::temp_folder folder;
    EXPECT_FALSE(stamp_of(folder.file("missing")).has_value());
    EXPECT_FALSE(stamp_of(folder.path()).has_value());
    EXPECT_FALSE(stamp_of(QString()).has_value());

    const QString path = folder.write("a.pipes", "[trim]\r\nchar=4\r\n");
    const std::optional<file_stamp> first = stamp_of(path);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->size, 16);
    EXPECT_EQ(stamp_of(path), first);
    // One byte longer, so the stamp differs even if both writes fall in the same clock tick.
    folder.write("a.pipes", "[trim]\r\nchar=12\r\n");
    EXPECT_NE(stamp_of(path), first);
}

TEST(FileStamp, SettledOnlyASecondAfterItsLastChange)
{
    constexpr long long s = 1000000000LL;
    // The last two fields are the times of writing and of status change in nanoseconds; the later
    // one, 100 s + 5, decides.
    const file_stamp stamp{1, 2, 3, 100 * s, 100 * s + 5};
    EXPECT_FALSE(stamp.settled_at(100 * s + 5));
    EXPECT_FALSE(stamp.settled_at(101 * s));  // the status change is later than the write
    EXPECT_TRUE(stamp.settled_at(101 * s + 5));
    const file_stamp touched_back{1, 2, 3, 50 * s, 100 * s};  // modification time set into the past
    EXPECT_FALSE(touched_back.settled_at(100 * s + 1));

    testing::temp_folder folder;
    const std::optional<file_stamp> fresh = stamp_of(folder.write("b.pipes", "x"));
    ASSERT_TRUE(fresh.has_value());
    EXPECT_FALSE(fresh->settled_at(file_clock_ns()));
}

}  // namespace
}  // namespace talverne
