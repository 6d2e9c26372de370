/*
 * Checks the bytes write_text_file produces, the outcome it reports and the files left in the
 * folder, since a failed write must leave nothing new behind. The writer reaches the final name by
 * two routes, and tests that depend on the route run once for each, with on_route choosing it
 * through the shared probes. The flushed probe is called at each flush and its return value counts
 * as the flush's result, so a test can record the order of flushes or make a chosen one fail.
 */
#include "platform/text_file.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

#include <QDataStream>
#include <QIODevice>
#include <QDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace talverne {
namespace {

// The expected text is asked of the system at run time, so the checks hold whatever language its
// messages are in.
QString system_text(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Hidden files are listed too, because the second route writes under a hidden name first and a
// leftover of it must show.
QStringList entries(const testing::temp_folder& folder)
{
    return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
}

// Where the bytes lie before they get their name.
enum class route { unnamed_file, hidden_named_file };
const route both_routes[] = {route::unnamed_file, route::hidden_named_file};
const char* route_name(route r) { return r == route::unnamed_file ? "unnamed file" : "hidden named file"; }

// Takes the route for as long as it lives, and clears every probe afterwards.
class on_route {
public:
    explicit on_route(route r) { text_file_test_probes().refuse_unnamed_files = r == route::hidden_named_file; }
    // The reset also drops a flushed probe, whose lambda refers to locals of the test and must not
    // be called once they are gone.
    ~on_route() { text_file_test_probes() = {}; }
    // A copy's destructor would clear the probes while the first object still counts on them.
    on_route(const on_route&) = delete;
    on_route& operator=(const on_route&) = delete;
};

TEST(TextFile, WritesWindows1252WithCrLfAfterEveryLine)
{
    for (route r : both_routes) {
        SCOPED_TRACE(route_name(r));
        on_route taken(r);
        testing::temp_folder folder;
        const QString path = folder.file("a.Organ");
        const text_file_outcome o =
            write_text_file(path, {";###", "", QString::fromUtf8("Name=flûte 4 €")}, existing_target::keep);
        ASSERT_TRUE(o.ok()) << o.error_text.toStdString();
        // Windows-1252 has û at 0xFB and € at 0x80; Latin-1 has no €, so an encoder for Latin-1
        // would not pass.
        EXPECT_EQ(testing::temp_folder::read(path), QByteArray(";###\r\n\r\nName=fl\xFBte 4 \x80\r\n"));
        EXPECT_EQ(entries(folder), QStringList{"a.Organ"});
        EXPECT_EQ(QFileInfo(path).permissions() & QFileDevice::ReadOther, QFileDevice::ReadOther);
    }
}

TEST(TextFile, RefusesALineItCannotEncodeAndWritesNothing)
{
    testing::temp_folder folder;
    const QString path = folder.file("a.Organ");
    const text_file_outcome o = write_text_file(path, {"ok", QString::fromUtf8("Name=Ĉ"), QString::fromUtf8("ŝ")});
    EXPECT_EQ(o.result, text_file_outcome::unencodable_line);
    EXPECT_EQ(o.line_index, 1);
    EXPECT_EQ(o.characters, QString::fromUtf8("Ĉ"));
    EXPECT_TRUE(entries(folder).isEmpty());
}

TEST(TextFile, RunsAreWrittenInOrderAndCountedAsOneList)
{
    testing::temp_folder folder;
    const QString path = folder.file("a.Organ");
    const QStringList first{"[Organ]", "Name=x"}, empty, last{QString::fromUtf8("Récit")};
    ASSERT_TRUE(write_text_file(path, line_runs{first, empty, last}).ok());
    // The literal is split after \xE9 because the c of "cit" is a hex digit and would be read as
    // part of the escape.
    EXPECT_EQ(testing::temp_folder::read(path), QByteArray("[Organ]\r\nName=x\r\nR\xE9" "cit\r\n"));

    const QStringList bad{"ok", QString::fromUtf8("Ĉ")};
    const text_file_outcome o = write_text_file(folder.file("b.Organ"), line_runs{first, empty, bad});
    EXPECT_EQ(o.result, text_file_outcome::unencodable_line);
    // The index runs on across the runs: the first takes 0 and 1, the empty one takes none, so the
    // second line of the last is 3.
    EXPECT_EQ(o.line_index, 3);
    EXPECT_EQ(entries(folder), QStringList{"a.Organ"});
}

TEST(TextFile, FailuresGiveTheSystemTextAndLeaveNoFile)
{
    testing::temp_folder folder;
    folder.write("plain-file", "x");
    struct row {
        const char* what;
        QString path;
        int error;
    };
    const row rows[] = {{"missing folder", folder.file("none/a.Organ"), ENOENT},
                        {"folder is a file", folder.file("plain-file/a.Organ"), ENOTDIR}};
    for (const row& r : rows) {
        const text_file_outcome o = write_text_file(r.path, {"x"});
        EXPECT_EQ(o.result, text_file_outcome::system_error) << r.what;
        EXPECT_EQ(o.error_text, system_text(r.error)) << r.what;
    }
    EXPECT_EQ(entries(folder), QStringList{"plain-file"});
}

// The limit lies in a child process, so that the test runner stands for the
// program: the child must live through the failed write.
TEST(TextFile, AFileSizeLimitFailsTheWriteAndTheProgramGoesOn)
{
    struct row {
        const char* what;
        route taken;
        existing_target when_exists;
        const char* target;
    };
    const row rows[] = {{"unnamed file", route::unnamed_file, existing_target::keep, "b.Organ"},
                        {"hidden named file", route::hidden_named_file, existing_target::keep, "b.Organ"},
                        {"replacing", route::unnamed_file, existing_target::replace, "a.Organ"}};
    // Each line is 19 characters and CR LF, so 2000 of them make 42000 bytes, well past the limit
    // of 4096.
    const QStringList many(2000, QStringLiteral("Pipe001=sample line"));
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        testing::temp_folder folder;
        folder.write("a.Organ", "earlier");
        testing::child_process child(
            [&](int to_test) {
                on_route taken(r.taken);
                // Going over the limit raises SIGXFSZ, which by default ends the process. Neither
                // this body nor child_process ignores it, so the child gets to report only if the
                // write itself copes with the signal.
                const text_file_outcome o = write_text_file(folder.file(r.target), many, r.when_exists);
                QByteArray said;
                // The child works on its own copy of the memory, so the outcome has to travel
                // through the pipe; setting a variable of the test would not be seen there.
                QDataStream(&said, QIODevice::WriteOnly) << qint32(o.result) << o.error_text;
                testing::send_to_test(to_test, said);
            },
            4096);
        ASSERT_TRUE(child.started());
        QDataStream said(child.read());
        qint32 result = -1;
        QString error_text;
        said >> result >> error_text;
        EXPECT_TRUE(child.ended_normally()) << "status " << child.wait();
        EXPECT_EQ(result, text_file_outcome::system_error);
        EXPECT_EQ(error_text, system_text(EFBIG));
        // In the "replacing" row this file is the target itself, so the old contents must outlast
        // a write that fails halfway.
        EXPECT_EQ(testing::temp_folder::read(folder.file("a.Organ")), "earlier");
        EXPECT_EQ(entries(folder), QStringList{"a.Organ"});
    }
}

// Pages of a file's that are not on the disk yet, or -1 where the system
// cannot tell (cachestat came with Linux 6.5) or the file lives in memory.
long dirty_pages(int fd)
{
    struct statfs where {};
    if (::fstatfs(fd, &where) != 0 || where.f_type == TMPFS_MAGIC || where.f_type == RAMFS_MAGIC)
        return -1;
    // A length of 0 means up to the end of the file. Both structs are handed to the kernel as they
    // are, so the order and width of their fields must stay.
    struct range { std::uint64_t offset, length; } whole{0, 0};
    struct counts { std::uint64_t cache, dirty, writeback, evicted, recently_evicted; } seen{};
    constexpr long cachestat_call = 451;
    if (::syscall(cachestat_call, fd, &whole, &seen, 0) != 0)
        return -1;
    return static_cast<long>(seen.dirty);
}

// A power cut keeps what reached the disk: the bytes must be there before
// the name, and the name must be flushed with its folder.
TEST(TextFile, FlushesTheBytesBeforeTheNameAndTheFolderAfter)
{
    struct flush_seen {
        bool folder;
        bool target_holds_the_bytes;
        bool operator==(const flush_seen&) const = default;
    };
    // The first flush is of the file, while the target is still absent or holds "earlier"; the
    // second is of the folder, once the target reads "new". A missing, extra or swapped flush
    // makes the lists differ.
    const std::vector<flush_seen> want{{false, false}, {true, true}};
    for (route r : both_routes) {
        for (existing_target when_exists : {existing_target::keep, existing_target::replace}) {
            SCOPED_TRACE(route_name(r));
            SCOPED_TRACE(when_exists == existing_target::keep ? "keep" : "replace");
            on_route taken(r);
            testing::temp_folder folder;
            const QString path = folder.write("a.Organ", "earlier");
            const QString target = when_exists == existing_target::keep ? folder.file("b.Organ") : path;
            std::vector<flush_seen> seen;
            text_file_test_probes().flushed = [&](int fd, int error) {
                struct stat st {};
                ::fstat(fd, &st);
                // The probe runs in the middle of write_text_file, so reading the target here
                // shows what its name leads to at the moment of this flush.
                seen.push_back({S_ISDIR(st.st_mode), testing::temp_folder::read(target) == "new\r\n"});
                // A result of -1 passes as well as 0, so where the pages cannot be counted only
                // the order of the flushes is checked.
                if (!S_ISDIR(st.st_mode))
                    EXPECT_LE(dirty_pages(fd), 0) << "the bytes are on the disk";
                return error;
            };
            ASSERT_TRUE(write_text_file(target, {"new"}, when_exists).ok());
            EXPECT_EQ(seen, want);
        }
    }
}

TEST(TextFile, AFailedFlushIsAFailedWriteAndLeavesNoFile)
{
    for (route r : both_routes) {
        for (bool folder_fails : {false, true}) {
            SCOPED_TRACE(route_name(r));
            SCOPED_TRACE(folder_fails ? "folder flush fails" : "file flush fails");
            on_route taken(r);
            testing::temp_folder folder;
            text_file_test_probes().flushed = [&](int fd, int error) {
                struct stat st {};
                ::fstat(fd, &st);
                // Only one kind of flush is made to fail: the folder's when folder_fails is true,
                // otherwise the file's. The other keeps its real result.
                return S_ISDIR(st.st_mode) == folder_fails ? EIO : error;
            };
            const text_file_outcome o = write_text_file(folder.file("a.Organ"), {"x"}, existing_target::keep);
            EXPECT_EQ(o.result, text_file_outcome::system_error);
            EXPECT_EQ(o.error_text, system_text(EIO));
            // By the time the folder is flushed the file already has its name, so after that
            // failure the writer must take the name away again.
            EXPECT_EQ(entries(folder), QStringList{});
        }
    }
}

TEST(TextFile, ReplacesOrKeepsAnExistingFileAsAsked)
{
    for (route r : both_routes) {
        SCOPED_TRACE(route_name(r));
        on_route taken(r);
        testing::temp_folder folder;
        const QString path = folder.write("a.Organ", "earlier");
        EXPECT_EQ(write_text_file(path, {"new"}, existing_target::keep).result, text_file_outcome::target_exists);
        EXPECT_EQ(testing::temp_folder::read(path), "earlier");
        EXPECT_TRUE(write_text_file(path, {"new"}, existing_target::replace).ok());
        EXPECT_EQ(testing::temp_folder::read(path), "new\r\n");
        // Neither the refused write nor the one that replaced the file may leave its hidden file
        // behind.
        EXPECT_EQ(entries(folder), QStringList{"a.Organ"});
    }
}

}  // namespace
}  // namespace talverne
