/*
 * Checks the reading of single values from ini files, first from bytes in memory and then through
 * files. One table of cases, profile_cases, serves both ways, so a kept parse is held to the same
 * answers as a fresh read. The later tests watch when a parse is kept: they swap the clock that
 * decides whether a file is settled and count reads with ini_file_reads. That clock outlasts a
 * test, so the IniFileKeeping fixture takes it back afterwards. The last test makes sure that
 * pipes, devices and folders give an empty value without hanging.
 */
#include "platform/file_stamp.h"
#include "platform/ini_reader.h"
#include "support/temp_folder.h"

#include <QFile>
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

namespace talverne {
namespace {

// Both tests that walk the cases take section as UTF-8 and key as Latin-1, so the same accented
// letter would need different bytes in the two fields.
struct ini_case {
    const char* what;
    QByteArray bytes;
    const char* section;
    const char* key;
    QString want;
};

// The length is given because a QByteArray made from a literal alone ends at the first NUL.
QByteArray bytes_of(const char* s, qsizetype n) { return QByteArray(s, n); }

std::vector<ini_case> profile_cases()
{
    // A value is cut to 127 characters, so of 150 a's and 50 b's only a's are left.
    const QString long_value = QString(150, QLatin1Char('a')) + QString(50, QLatin1Char('b'));
    const QByteArray huge_line = QByteArray(2'000'000, 'x');
    // The value of 126 letters and a note sign is 128 UTF-16 units long; a cut at 127 would split
    // the sign's surrogate pair, so the whole sign goes and 126 letters remain. Up to two UTF-8
    // byte order marks are skipped; a third stays in the first line, which is then no section
    // header, so the key is not found.
    const std::vector<ini_case> cases = {
        {"plain", "[global]\r\nlanguage=FRENCH\r\n", "global", "language", "FRENCH"},
        {"missing section", "[global]\r\nlanguage=FRENCH\r\n", "midi", "language", ""},
        {"missing key", "[global]\r\nlanguage=FRENCH\r\n", "global", "advanced", ""},
        {"empty value", "[global]\r\nlanguage=\r\n", "global", "language", ""},
        {"blanks around", "[ global ]\r\n \t language \t=  french  \t\r\n", "global", "language", "french"},
        {"inner blanks kept", "[organ_name]\nname = Orgue  de  Test \n", "organ_name", "name", "Orgue  de  Test"},
        {"letter case of names", "[GLOBAL]\r\nLanguage=french\r\n", "global", "LANGUAGE", "french"},
        {"comment lines", "[manual]\r\n;stop001=hidden\r\n  ; stop002=hidden\r\nstop003=seen\r\n", "manual", "stop001", ""},
        {"key after comments", "[manual]\r\n;stop001=hidden\r\nstop003=seen\r\n", "manual", "stop003", "seen"},
        {"key of another section", "[pedal]\r\nstop001=P\r\n[manual]\r\nstop002=M\r\n", "pedal", "stop002", ""},
        {"first key wins", "[trim]\r\nchar=4\r\nchar=2\r\n", "trim", "char", "4"},
        {"repeated section", "[a]\r\nx=1\r\n[b]\r\n[a]\r\ny=2\r\n", "a", "y", "2"},
        {"equals inside value", "[a]\r\nk=x=y\r\n", "a", "k", "x=y"},
        {"quotes dropped", "[a]\r\nk=\" spaced \"\r\n", "a", "k", " spaced "},
        {"value of 200 characters", "[a]\r\nk=" + long_value.toLatin1() + "\r\n", "a", "k", long_value.left(127)},
        {"LF only", "[a]\nk=v\n[b]\nk=w\n", "b", "k", "w"},
        {"CR only", "[a]\rk=v\r[b]\rk=w\r", "b", "k", "w"},
        {"no line end at the end", "[a]\r\nk=v", "a", "k", "v"},
        {"UTF-8 byte order mark", "\xEF\xBB\xBF[organ_name]\r\nname=x\r\n", "organ_name", "name", "x"},
        {"two UTF-8 byte order marks", "\xEF\xBB\xBF\xEF\xBB\xBF[a]\r\nk=x\r\n", "a", "k", "x"},
        {"three UTF-8 byte order marks", "\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF[a]\r\nk=x\r\n", "a", "k", ""},
        // Not UTF-8 as a whole: the three bytes are letters of the first line, no header.
        {"byte order mark of a Windows-1252 file", "\xEF\xBB\xBF[a]\r\nk=\xE9\r\n[b]\r\nk=\xE9\r\n", "a", "k", ""},
        {"after it, a Windows-1252 file", "\xEF\xBB\xBF[a]\r\nk=\xE9\r\n[b]\r\nk=\xE9\r\n", "b", "k",
         QString::fromUtf8("é")},
        {"NUL inside a UTF-8 sequence", bytes_of("[a]\r\nk=\xC3\0\xA9\r\n", 11), "a", "k", QString::fromUtf8("é")},
        {"value cut in a surrogate pair", "[a]\r\nk=" + QByteArray(126, 'x') + "\xF0\x9F\x8E\xB5\r\n", "a", "k",
         QString(126, QLatin1Char('x'))},
        {"UTF-8 text", "[organ_name]\r\nname=Orgue de Sainte-C\xC3\xA9" "cile\r\n", "organ_name", "name",
         QString::fromUtf8("Orgue de Sainte-Cécile")},
        {"Windows-1252 text", "[manual]\r\nstop001=G05 Fl\xFBte 4\r\nstop002=\x80\r\n", "manual", "stop001",
         QString::fromUtf8("G05 Flûte 4")},
        {"NUL bytes", bytes_of("[a]\r\nk=v\0w\r\n", 12), "a", "k", "vw"},
        {"huge line before the key", "[a]\r\n" + huge_line + "\r\nk=v\r\n", "a", "k", "v"},
        {"UTF-16 file", bytes_of("\xFF\xFE[\0a\0]\0\r\0\n\0k\0=\0v\0", 18), "a", "k", "v"},
        {"sharp s in a name", "[Stra\xC3\x9F" "e]\r\nk=v\r\n", "STRA\xC3\x9F" "E", "k", "v"},
        {"key before any section", "k=v\r\n[a]\r\nj=w\r\n", "a", "k", ""},
    };
    return cases;
}

TEST(IniReader, ReadsValuesByTheProfileRules)
{
    for (const ini_case& c : profile_cases())
        EXPECT_EQ(ini_value_in(c.bytes, QString::fromUtf8(c.section), QString::fromLatin1(c.key)), c.want)
            << c.what;
}

TEST(IniReader, ReadsTheFileAndNeverFails)
{
    testing::temp_folder folder;
    const QString path = folder.write("listes/orgue.pipes", "[organ_name]\r\nname=Orgue\r\n");
    EXPECT_EQ(read_ini_string("organ_name", "name", path), "Orgue");
    // A path in other letter case still finds the file, even where the file system tells case
    // apart.
    EXPECT_EQ(read_ini_string("organ_name", "name", folder.file("listes/ORGUE.PIPES")), "Orgue");
    // A missing file, a folder and an empty path give the same empty value, so a caller cannot
    // tell them from a missing key.
    EXPECT_EQ(read_ini_string("organ_name", "name", folder.file("listes/none.pipes")), "");
    EXPECT_EQ(read_ini_string("organ_name", "name", folder.file("listes")), "");
    EXPECT_EQ(read_ini_string("organ_name", "name", QString()), "");
}

// A file whose times lie more than a second back counts as settled; this clock
// makes every file settled, so its parse is kept.
long long clock_ahead() { return file_clock_ns() + 10'000'000'000LL; }

class IniFileKeeping : public ::testing::Test {
protected:
    void TearDown() override { set_ini_file_clock(nullptr); }
    testing::temp_folder folder;
};

// The kept parse answers every key as the bytes do, the same rules included.
TEST_F(IniFileKeeping, AKeptParseGivesWhatAFreshReadGives)
{
    set_ini_file_clock(clock_ahead);
    int n = 0;
    for (const ini_case& c : profile_cases()) {
        // A new name for each case, so that no case is answered from another's kept parse.
        const QString path = folder.write(QStringLiteral("f%1.ini").arg(n++), c.bytes);
        for (int pass = 0; pass < 2; ++pass)  // parsed, then kept
            EXPECT_EQ(read_ini_string(QString::fromUtf8(c.section), QString::fromLatin1(c.key), path), c.want)
                << c.what << " pass " << pass;
    }
}

TEST_F(IniFileKeeping, ASettledFileIsParsedOnceForAllItsKeys)
{
    QByteArray list = "[manual]\r\n";
    // Adding 1000 and dropping the first digit pads the number to three digits: 7 becomes 1007,
    // then 007.
    for (int i = 1; i <= 70; ++i)
        list += "stop" + QByteArray::number(1000 + i).mid(1) + "=G" + QByteArray::number(i) + "\r\n";
    // The second manual section differs in letter case and still belongs to the first: its stop071
    // is found, while its stop001 loses to the earlier one.
    list += "[pedal]\r\nstop001=P1\r\n[Manual]\r\nstop001=again\r\nstop071=late\r\n";
    const QString path = folder.write(QStringLiteral("orgue.pipes"), list);
    set_ini_file_clock(clock_ahead);
    // The counter is not set back here, so only the difference counts. Three rounds of 72 keys
    // make 216 lookups from one read.
    const long long before = ini_file_reads();
    for (int round = 0; round < 3; ++round) {
        for (int i = 1; i <= 70; ++i)
            ASSERT_EQ(read_ini_string("manual", "stop" + QString::number(1000 + i).mid(1), path),
                      "G" + QString::number(i));
        EXPECT_EQ(read_ini_string("PEDAL", "stop001", path), "P1");
        EXPECT_EQ(read_ini_string("manual", "stop071", path), "late");
    }
    EXPECT_EQ(ini_file_reads() - before, 1);

    // A few files are kept; reading more drops the one used longest ago.
    for (int f = 0; f < 4; ++f)
        read_ini_string("a", "k", folder.write(QStringLiteral("other%1.ini").arg(f), "[a]\nk=v\n"));
    // Four other files were enough to push the list out, so the next key costs one read again.
    const long long after_others = ini_file_reads();
    EXPECT_EQ(read_ini_string("manual", "stop070", path), "G70");
    EXPECT_EQ(ini_file_reads() - after_others, 1);
}

// File times move in coarse ticks, so a rewrite of the same size within one
// tick keeps the stamp: a file changed within the last second is read anew.
TEST_F(IniFileKeeping, AChangedFileGivesItsNewValues)
{
    const QString path = folder.write(QStringLiteral("talverne.ini"), "[default]\r\nvolumeorgan=50\r\n");
    EXPECT_EQ(read_ini_string("default", "volumeorgan", path), "50");
    // 50 and 60 have the same length, so the size cannot give the change away.
    folder.write(QStringLiteral("talverne.ini"), "[default]\r\nvolumeorgan=60\r\n");
    EXPECT_EQ(read_ini_string("default", "volumeorgan", path), "60");
    const long long before = ini_file_reads();
    EXPECT_EQ(read_ini_string("default", "volumeorgan", path), "60");
    EXPECT_EQ(ini_file_reads() - before, 1);  // not kept: it changed just now

    // From here the file counts as settled and its parse may be kept; the steps below show that a
    // kept parse gives way once the file changes.
    set_ini_file_clock(clock_ahead);
    EXPECT_EQ(read_ini_string("default", "volumeorgan", path), "60");
    folder.write(QStringLiteral("talverne.ini"), "[default]\r\nvolumeorgan=7\r\n");
    EXPECT_EQ(read_ini_string("default", "volumeorgan", path), "7");
    // Replaced by another file of the same size under the same name.
    const QString next = folder.write(QStringLiteral("next.ini"), "[default]\r\nvolumeorgan=8\r\n");
    // The old file is removed first, since QFile::rename does not overwrite. Both files have the
    // same size, so the size cannot tell them apart.
    ASSERT_TRUE(QFile::remove(path) && QFile::rename(next, path));
    EXPECT_EQ(read_ini_string("default", "volumeorgan", path), "8");
    // A kept parse must not outlive its file.
    QFile::remove(path);
    EXPECT_EQ(read_ini_string("default", "volumeorgan", path), "");
}

// Runs `read` on a thread of its own and says whether it came back within five
// seconds; a read still waiting is set free by `unblock` first.
bool returns_at_once(const std::function<QString()>& read, QString& value, const std::function<void()>& unblock)
{
    // The task carries the result, or an exception, to the future, and get hands it on to the
    // caller.
    std::packaged_task<QString()> task(read);
    std::future<QString> result = task.get_future();
    std::thread reader(std::move(task));
    const bool in_time = result.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!in_time)
        unblock();
    // The join would wait for ever if unblock had not freed a stuck reader. It cannot be left out,
    // as destroying a std::thread that is still joinable ends the program.
    reader.join();
    value = result.get();
    return in_time;
}

TEST_F(IniFileKeeping, AnythingButARegularFileReadsAsMissingAndNeverBlocks)
{
    // Nothing writes to this pipe, so a plain blocking open for reading would wait without end.
    const QString fifo = folder.file(QStringLiteral("pipe.pipes"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString real = folder.write(QStringLiteral("real.ini"), "[a]\nk=v\n");
    // Makes a symbolic link in the temporary folder and returns its path, so a row can create its
    // link in place.
    const auto link = [&](const QString& name, const QString& target) {
        const QString p = folder.file(name);
        EXPECT_TRUE(QFile::link(target, p));
        return p;
    };
    const struct {
        const char* what;
        QString path;
        const char* want;
    } rows[] = {
        {"pipe", fifo, ""},
        {"link to a pipe", link("to_pipe.pipes", fifo), ""},
        {"link to /dev/zero", link("zero.pipes", "/dev/zero"), ""},
        {"device", "/dev/null", ""},
        {"folder", folder.path(), ""},
        {"link to a folder", link("to_folder.ini", folder.path()), ""},
        {"link to a regular file", link("to_real.ini", real), "v"},
    };
    for (const auto& r : rows) {
        // Runs once with no test clock and once with the one that settles files, as the chance of
        // keeping a parse must make no difference.
        for (long long (*clock)() : {static_cast<long long (*)()>(nullptr), &clock_ahead}) {
            set_ini_file_clock(clock);
            QString value;
            const bool in_time = returns_at_once([&] { return read_ini_string("a", "k", r.path); }, value, [&] {
                // Opening the write end lets a reader stuck in open go on, and closing it gives
                // that reader the end of the file. With O_NONBLOCK the open fails instead of
                // waiting if nobody is reading.
                const int w = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
                if (w >= 0)
                    ::close(w);
            });
            EXPECT_TRUE(in_time) << r.what;
            EXPECT_EQ(value, r.want) << r.what;
        }
    }
}

}  // namespace
}  // namespace talverne
