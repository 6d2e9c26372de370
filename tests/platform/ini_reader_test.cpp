/*
 * Checks how bytes turn into an ini value, and when a parse may be kept instead of reading the
 * file again. One table of cases feeds three tests: as bytes, with its line ends rewritten, and as
 * files read with and without a scope. A kept parse may serve until control returns to the event
 * loop, so the order of change, loop turn and read decides what a test proves. Where the number of
 * reads matters, tests take differences of a counter that is not reset between them. The last
 * tests hand over oversized files, pipes, devices and folders, which must read as missing.
 */
#include "platform/ini_reader.h"
#include "support/temp_folder.h"

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <fcntl.h>
#include <functional>
#include <future>
#include <thread>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace talverne {
namespace {

// The tests decode section as UTF-8 and key as Latin-1, so one row spells é as two bytes in its
// section and û as one byte in its key. An empty want stands both for an empty value and for
// nothing found, since QString compares null and empty as equal.
struct ini_case {
    const char* what;
    QByteArray bytes;
    const char* section;
    const char* key;
    QString want;
};

// The length is given because the bytes hold NULs: built from the pointer alone, a QByteArray
// would end at the first one. It must not exceed the size of the literal.
QByteArray bytes_of(const char* s, qsizetype n) { return QByteArray(s, n); }

// Text with U+FEFF between two ASCII pieces, written as code points.
QString with_mark(const char* before, const char* after)
{
    return QString::fromLatin1(before) + QChar(0xFEFF) + QString::fromLatin1(after);
}

// Three tests walk these rows, so a rule added here is checked as bytes, under other line ends and
// through files. A literal is broken where a hex escape meets a letter from a to f: in \xA9cile
// the escape would take the c as one more digit, hence the two pieces side by side.
std::vector<ini_case> profile_cases()
{
    // A value is cut to 127 UTF-16 units, so 127 times a is left of these 200 characters, and a b
    // in the answer would mean the wrong part was kept. The cut must not split a pair: in a later
    // row 126 x and one character of two units make 128, and the answer is the 126 x without a
    // lone surrogate.
    const QString long_value = QString(150, QLatin1Char('a')) + QString(50, QLatin1Char('b'));
    // Two million bytes without a line end or an equals sign: the reader has to pass over them as
    // one line and still find the key behind it.
    const QByteArray huge_line = QByteArray(2'000'000, 'x');
    // Marks count by their place. One is dropped at the start of the file and one more at the
    // start of a line; of three, the last stays as text, so the line no longer begins with a
    // bracket and its key has no section. A mark after blanks is text too: two blanks, a mark and
    // [b] open no section, and the k=v below still belongs to [a].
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
        {"first key wins across repeated sections", "[a]\r\nx=1\r\n[b]\r\nx=2\r\n[A]\r\nx=3\r\n", "a", "x", "1"},
        {"a key of a later repeated section", "[a]\r\nx=1\r\n[b]\r\nz=2\r\n[ A ]\r\nz=3\r\n", "a", "z", "3"},
        {"Windows-1252 names in another case", "[\xC9GLISE]\r\nFL\xDBTE=v\r\n", "\xC3\xA9glise", "fl\xFBte", "v"},
        {"equals inside value", "[a]\r\nk=x=y\r\n", "a", "k", "x=y"},
        {"quotes dropped", "[a]\r\nk=\" spaced \"\r\n", "a", "k", " spaced "},
        {"value of 200 characters", "[a]\r\nk=" + long_value.toLatin1() + "\r\n", "a", "k", long_value.left(127)},
        {"LF only", "[a]\nk=v\n[b]\nk=w\n", "b", "k", "w"},
        {"CR only", "[a]\rk=v\r[b]\rk=w\r", "b", "k", "w"},
        {"no line end at the end", "[a]\r\nk=v", "a", "k", "v"},
        {"UTF-8 byte order mark", "\xEF\xBB\xBF[organ_name]\r\nname=x\r\n", "organ_name", "name", "x"},
        {"two UTF-8 byte order marks", "\xEF\xBB\xBF\xEF\xBB\xBF[a]\r\nk=x\r\n", "a", "k", "x"},
        {"three UTF-8 byte order marks", "\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF[a]\r\nk=x\r\n", "a", "k", ""},
        // Not UTF-8 as a whole: the mark is still no text, the rest is Windows-1252.
        {"byte order mark of a Windows-1252 file", "\xEF\xBB\xBF[a]\r\nk=\xE9\r\n[b]\r\nk=\xE9\r\n", "a", "k",
         QString::fromUtf8("é")},
        {"one Windows-1252 comment after a mark", "\xEF\xBB\xBF[global]\r\nlanguage=FRENCH\r\n; r\xE9glages\r\n",
         "global", "language", "FRENCH"},
        {"two files joined, the second", "\xEF\xBB\xBF[a]\r\nk=1\r\n\xEF\xBB\xBF[b]\r\nk=2\r\n", "b", "k", "2"},
        {"two files joined, one of them Windows-1252", "\xEF\xBB\xBF[a]\r\nk=\xE9\r\n\xEF\xBB\xBF[b]\r\nk=2\r\n", "b",
         "k", "2"},
        {"a mark at the start of a key line", "[a]\r\n\xEF\xBB\xBFk=v\r\n", "a", "k", "v"},
        {"a mark at the start of a value", "[a]\r\nk=\xEF\xBB\xBFv\r\n", "a", "k", "v"},
        {"a mark after the blanks of a value", "[a]\r\nk= \t\xEF\xBB\xBF v\r\n", "a", "k", "v"},
        {"a mark at the start of a Windows-1252 value", "[a]\r\nk=\xEF\xBB\xBF\xE9\r\n", "a", "k",
         QString(QChar(0xE9))},
        {"a mark inside a value is text", "[a]\r\nk=x\xEF\xBB\xBFv\r\n", "a", "k",
         with_mark("x", "v")},
        {"a second mark at the start of a value is text", "[a]\r\nk=\xEF\xBB\xBF\xEF\xBB\xBFv\r\n", "a", "k",
         with_mark("", "v")},
        {"a mark inside quotes is text", "[a]\r\nk=\"\xEF\xBB\xBFv\"\r\n", "a", "k", with_mark("", "v")},
        {"a mark at the end of a value is text", "[a]\r\nk=v\xEF\xBB\xBF\r\n", "a", "k", with_mark("v", "")},
        {"first key wins, also when empty", "[trim]\r\nchar=\r\nchar=2\r\n", "trim", "char", ""},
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
        {"header indented", "[x]\r\n \t [a]\r\nk=v\r\n", "a", "k", "v"},
        {"a bracket inside a value is no header", "[a]\r\nk=[b]\r\nj=w\r\n", "a", "j", "w"},
        {"a bracket after text is no header", "[a]\r\nnote [b]\r\nj=w\r\n", "b", "j", ""},
        {"a mark then blanks before a header", "[x]\r\n\xEF\xBB\xBF  [a]\r\nk=v\r\n", "a", "k", "v"},
        {"blanks then a mark before a header", "[a]\r\n  \xEF\xBB\xBF[b]\r\nk=v\r\n", "a", "k", "v"},
        {"header right after a CR line end", "[x]\rj=1\r[a]\rk=v", "a", "k", "v"},
    };
    return cases;
}

TEST(IniReader, ReadsValuesByTheProfileRules)
{
    for (const ini_case& c : profile_cases())
        EXPECT_EQ(ini_value_in(c.bytes, QString::fromUtf8(c.section), QString::fromLatin1(c.key)), c.want)
            << c.what;
}

// Line ends never change an answer: every case again with its CR LF written as
// LF, as CR, and as the three in turn.
TEST(IniReader, EveryLineEndGivesTheSameValues)
{
    // Only CR LF pairs are replaced, so rows written with a lone LF or CR run unchanged. So does
    // the UTF-16 row, where a zero byte stands between its CR and LF.
    const std::vector<std::pair<const char*, std::vector<QByteArray>>> line_ends = {
        {"LF", {"\n"}}, {"CR", {"\r"}}, {"mixed", {"\n", "\r\n", "\r"}}};
    for (const auto& [name, ends] : line_ends) {
        for (const ini_case& c : profile_cases()) {
            QByteArray bytes;
            std::size_t n = 0;
            // Walks from one CR LF to the next. For [a] CR LF k=v, the first pass finds the pair
            // at 3, copies [a] with the new end and goes on at 5; the second finds none and copies
            // k=v.
            for (qsizetype at = 0, crlf; at < c.bytes.size(); at = crlf + 2) {
                crlf = c.bytes.indexOf("\r\n", at);
                // The rest is copied without an end added, so a row whose last line has no line
                // end keeps that property.
                if (crlf < 0) {
                    bytes += c.bytes.sliced(at);
                    break;
                }
                // The counter runs over the whole row: with the mixed set, line one gets LF, line
                // two CR LF, line three CR and line four LF again.
                bytes += c.bytes.sliced(at, crlf - at) + ends[n++ % ends.size()];
            }
            EXPECT_EQ(ini_value_in(bytes, QString::fromUtf8(c.section), QString::fromLatin1(c.key)), c.want)
                << c.what << ", " << name;
        }
    }
}

// A mark that does not begin a line is part of the key or section name it stands in.
TEST(IniReader, AMarkInsideANameIsText)
{
    // The blank before the first mark and the bracket before the second keep both from beginning
    // their line. Each name is asked for twice: without the mark it must miss, with the mark it
    // must be found, so a reader that dropped the mark would fail both.
    for (const QByteArray end : {"\r\n", "\n"}) {
        const QByteArray bytes = "[a]" + end + " \xEF\xBB\xBFk=v" + end + "[\xEF\xBB\xBF" + "b]" + end + "j=w" + end;
        EXPECT_EQ(ini_value_in(bytes, "a", "k"), "");
        EXPECT_EQ(ini_value_in(bytes, "a", with_mark("", "k")), "v");
        EXPECT_EQ(ini_value_in(bytes, "b", "j"), "");
        EXPECT_EQ(ini_value_in(bytes, with_mark("", "b"), "j"), "w");
    }
}

TEST(IniReader, ReadsTheFileAndNeverFails)
{
    testing::temp_folder folder;
    const QString path = folder.write("listes/orgue.pipes", "[organ_name]\r\nname=Orgue\r\n");
    EXPECT_EQ(read_ini_string("organ_name", "name", path), "Orgue");
    // The file was written in small letters. On a case-sensitive file system this answer needs the
    // reader itself to match file names without regard to case.
    EXPECT_EQ(read_ini_string("organ_name", "name", folder.file("listes/ORGUE.PIPES")), "Orgue");
    EXPECT_EQ(read_ini_string("organ_name", "name", folder.file("listes/none.pipes")), "");
    // A folder and an empty path are failures of the same kind as a missing file: the caller gets
    // an empty string, no error.
    EXPECT_EQ(read_ini_string("organ_name", "name", folder.file("listes")), "");
    EXPECT_EQ(read_ini_string("organ_name", "name", QString()), "");
}

// How a test's reads are grouped, as the program's handlers group them.
enum class reads_in { no_scope, a_scope_each, one_scope };

const char* name_of(reads_in r)
{
    return r == reads_in::no_scope ? "no scope" : r == reads_in::a_scope_each ? "a scope each" : "one scope";
}

// Control goes back to the event loop, as after a user action, a wait or a timer.
void turn_the_event_loop() { QCoreApplication::processEvents(); }

// GoogleTest builds a new fixture for each test, so every test has its own folder. What the reader
// keeps and counts lives outside the fixture, which is why tests compare against a count taken
// first.
class IniFileKeeping : public ::testing::Test {
protected:
    testing::temp_folder folder;
};

// Every way of reading answers every key as the bytes do, the same rules included.
TEST_F(IniFileKeeping, AKeptParseGivesWhatAFreshReadGives)
{
    // Each row gets a file name of its own, so a parse kept for one row cannot answer for another.
    int n = 0;
    for (const ini_case& c : profile_cases()) {
        const QString path = folder.write(QStringLiteral("f%1.ini").arg(n++), c.bytes);
        const auto read = [&] { return read_ini_string(QString::fromUtf8(c.section), QString::fromLatin1(c.key), path); };
        EXPECT_EQ(read(), c.want) << c.what << ", parsed";
        EXPECT_EQ(read(), c.want) << c.what << ", found unchanged";
        // Opened only now, so the two reads above run outside any scope and the two below inside
        // one. It ends with the loop pass, before the next row's file is written.
        const ini_read_scope reads;
        EXPECT_EQ(read(), c.want) << c.what << ", in a scope";
        EXPECT_EQ(read(), c.want) << c.what << ", kept in the scope";
    }
}

// utimensat takes the access time first and the modification time second. A failed ASSERT leaves
// only this helper; the calling test runs on, already marked as failed.
void set_times(const QString& path, const timespec& accessed, const timespec& modified)
{
    const timespec times[2] = {accessed, modified};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// As a copy from a machine whose clock runs ahead.
void date_a_day_ahead(const QString& path)
{
    const timespec ahead{::time(nullptr) + 86400, 0};
    set_times(path, ahead, ahead);
}

TEST_F(IniFileKeeping, AnUnchangedFileIsParsedOnceHoweverItIsRead)
{
    QByteArray list = "[manual]\r\n";
    // Adding 1000 and dropping the first digit pads to three places: 1 gives 1001 and then 001, 70
    // gives 1070 and then 070.
    for (int i = 1; i <= 70; ++i)
        list += "stop" + QByteArray::number(1000 + i).mid(1) + "=G" + QByteArray::number(i) + "\r\n";
    // The second [Manual] matches the first without regard to case. Its stop001 must not replace
    // the earlier one, while stop071 is found only there, so a kept parse has to hold both parts
    // of the section.
    list += "[pedal]\r\nstop001=P1\r\n[Manual]\r\nstop001=again\r\nstop071=late\r\n";
    const QString path = folder.write(QStringLiteral("orgue.pipes"), list);
    date_a_day_ahead(path);  // the keeping never asks the file's times
    const long long before = ini_file_reads();
    // One call asks for 72 values: 70 stops, one pedal key and one key of the repeated section.
    const auto read_every_key = [&] {
        for (int i = 1; i <= 70; ++i)
            ASSERT_EQ(read_ini_string("manual", "stop" + QString::number(1000 + i).mid(1), path),
                      "G" + QString::number(i));
        EXPECT_EQ(read_ini_string("PEDAL", "stop001", path), "P1");
        EXPECT_EQ(read_ini_string("manual", "stop071", path), "late");
    };
    {
        // Three rounds make 216 lookups in one scope, and the counter may move by one in all.
        const ini_read_scope one_handler;
        for (int round = 0; round < 3; ++round)
            read_every_key();
    }
    EXPECT_EQ(ini_file_reads() - before, 1) << "in one handler";
    // Each turn ends what the scope before it could rely on, so the file has to be found unchanged
    // again, yet the count stays at 1. The last round does the same with no scope open.
    for (int handler = 0; handler < 3; ++handler) {
        turn_the_event_loop();
        const ini_read_scope reads;
        read_every_key();
    }
    turn_the_event_loop();
    read_every_key();
    EXPECT_EQ(ini_file_reads() - before, 1) << "in later handlers and outside any";
}

// The ways a file's bytes change while its size, or its times, stand still.
struct change {
    // make needs a file already at path and a next of the same size as its content. It is a plain
    // function pointer, so the lambdas in the table cannot capture anything.
    const char* what;
    void (*make)(const QString& path, const QByteArray& next);
};

// ReadWrite opens without truncating, so the file stays the same one and is overwritten from its
// start; shorter bytes would leave the old tail behind. Leaving the function closes the file and
// flushes the write, so times put back afterwards are not moved by it.
void write_in_place(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Returns a value, so it can only use EXPECT: after a failed stat the caller goes on with a zeroed
// structure.
struct stat stat_of(const QString& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    return st;
}

// Puts back the access and modification times only. The change time cannot be set this way; the
// call itself moves it to the present.
void put_times_back(const QString& path, const struct stat& was) { set_times(path, was.st_atim, was.st_mtim); }

const change changes[] = {
    {"same size, times put back",
     [](const QString& path, const QByteArray& next) {
         const struct stat was = stat_of(path);
         write_in_place(path, next);
         put_times_back(path, was);
     }},
    {"a second write through a shared map",
     [](const QString& path, const QByteArray& next) {
         const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR);
         ASSERT_GE(fd, 0);
         // A shared map writes to the file's own pages, so later reads see the new bytes, and it
         // outlives the descriptor closed below. It is as long as next, which must not be longer
         // than the file: touching a page wholly past the end raises SIGBUS.
         void* map = ::mmap(nullptr, size_t(next.size()), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
         ::close(fd);
         ASSERT_NE(map, MAP_FAILED);
         std::memcpy(map, next.constData(), size_t(next.size()));  // the page is written already: no time moves
         ::munmap(map, size_t(next.size()));
     }},
    {"dated a day ahead, rewritten with the same date",
     [](const QString& path, const QByteArray& next) {
         date_a_day_ahead(path);
         // Taken after the dating, so the times put back are the future ones and the modification
         // time is the same before and after the rewrite.
         const struct stat was = stat_of(path);
         write_in_place(path, next);
         put_times_back(path, was);
     }},
    {"renamed over by a file of the same size and times",
     [](const QString& path, const QByteArray& next) {
         // The new file lies beside the old one, so the rename stays within one file system and
         // replaces the old file in one step.
         const QString other = path + QStringLiteral(".new");
         QFile f(other);
         ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(next) == next.size());
         // Closed before its times are set: a buffered write flushed later would move the
         // modification time again.
         f.close();
         put_times_back(other, stat_of(path));
         ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);
     }},
};

TEST_F(IniFileKeeping, EveryReadAfterAnEventLoopTurnGivesTheBytesAsTheyAreThen)
{
    // All three have the same length and differ in one digit, so the size never tells them apart.
    const QByteArray versions[] = {"[default]\r\nvolumeorgan=50\r\n", "[default]\r\nvolumeorgan=60\r\n",
                                   "[default]\r\nvolumeorgan=70\r\n"};
    int n = 0;
    for (const change& c : changes) {
        for (const reads_in grouping : {reads_in::no_scope, reads_in::a_scope_each, reads_in::one_scope}) {
            // A new name for each pair of change and grouping, so no parse from an earlier pair
            // can be in play.
            const QString path = folder.write(QStringLiteral("talverne%1.ini").arg(n++), versions[0]);
            // Optional, so that with one_scope a single scope spans all reads of this file, while
            // the other groupings leave it empty.
            std::optional<ini_read_scope> one;
            if (grouping == reads_in::one_scope)
                one.emplace();  // the turn ends what it may keep
            const auto read = [&] {
                // Ends when the lambda returns, which gives each read a scope of its own.
                std::optional<ini_read_scope> each;
                if (grouping == reads_in::a_scope_each)
                    each.emplace();
                return read_ini_string("default", "volumeorgan", path);
            };
            // The first read maps the file's page in: the map's write is then a second one.
            c.make(path, versions[0]);
            // This read leaves a parse of 50 that the changes below have to defeat.
            EXPECT_EQ(read(), "50") << c.what << ", " << name_of(grouping);
            for (int v = 1; v < 3; ++v) {
                // The change comes before the turn, because a scope may go on serving its parse
                // until the loop turns. Version 1 must then read as 60 and version 2 as 70.
                c.make(path, versions[v]);
                turn_the_event_loop();
                EXPECT_EQ(read(), QString::number(50 + 10 * v)) << c.what << ", " << name_of(grouping);
            }
        }
    }
}

TEST_F(IniFileKeeping, WithinOneHandlerAKeptParseServesUntilTheLoopTurns)
{
    const QString path = folder.write(QStringLiteral("orgue.pipes"), "[organ_name]\r\nname=Avant\r\n");
    const ini_read_scope one_handler;
    EXPECT_EQ(read_ini_string("organ_name", "name", path), "Avant");
    const long long before = ini_file_reads();
    // With the file gone, only a kept parse can still answer Avant, and the unchanged count
    // confirms that nothing was read. After the turn the answer is empty although the scope object
    // still lives.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(read_ini_string("organ_name", "name", path), "Avant") << "kept: the handler runs on";
    EXPECT_EQ(ini_file_reads(), before);
    turn_the_event_loop();
    EXPECT_EQ(read_ini_string("organ_name", "name", path), "") << "the file is gone";
}

// A file far larger than any stop list is never read: it would take the memory
// the program needs. Sparse files make them cheap to lay.
TEST_F(IniFileKeeping, AFileLargerThan64MiBReadsAsMissing)
{
    const QByteArray head = "[organ_name]\r\nname=Grand\r\n";
    const struct {
        const char* what;
        long long size;
        const char* want;
    } rows[] = {
        {"64 MiB", 64LL << 20, "Grand"},
        {"one byte more", (64LL << 20) + 1, ""},
        {"30 GiB", 30LL << 30, ""},
    };
    for (const auto& r : rows) {
        const QString path = folder.write(QStringLiteral("big.pipes"), head);
        // Truncating to a larger size extends the file with zero bytes that take no space on disk.
        // At exactly 67,108,864 bytes the name is still found, since the zeros come after its line
        // end; one byte more and the file counts as missing.
        ASSERT_EQ(::truncate(QFile::encodeName(path).constData(), r.size), 0) << r.what;
        EXPECT_EQ(read_ini_string("organ_name", "name", path), r.want) << r.what;
        const ini_read_scope reads;
        EXPECT_EQ(read_ini_string("organ_name", "name", path), r.want) << r.what << ", in a scope";
    }
}

// Runs `read` on a thread of its own and says whether it came back within five
// seconds; a read still waiting is set free by `unblock` first.
bool returns_at_once(const std::function<QString()>& read, QString& value, const std::function<void()>& unblock)
{
    // The order matters: a reader still waiting has to be unblocked before the join, or the join
    // would wait with it, and a thread destroyed without a join ends the program. After the join
    // the result is ready, so get does not wait.
    std::packaged_task<QString()> task(read);
    std::future<QString> result = task.get_future();
    std::thread reader(std::move(task));
    const bool in_time = result.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!in_time)
        unblock();
    reader.join();
    value = result.get();
    return in_time;
}

TEST_F(IniFileKeeping, AnythingButARegularFileReadsAsMissingAndNeverBlocks)
{
    // Opening a pipe for reading normally waits until someone opens it for writing, and nobody
    // does here, so a reader that simply opened the path would hang.
    const QString fifo = folder.file(QStringLiteral("pipe.pipes"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString real = folder.write(QStringLiteral("real.ini"), "[a]\nk=v\n");
    // Makes a symbolic link called name that points to target, and returns the link's path. The
    // link to a regular file must still give v, so it is the target that decides, not the link.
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
        for (int pass = 0; pass < 2; ++pass) {  // parsed, then found unchanged
            QString value;
            const bool in_time = returns_at_once([&] { return read_ini_string("a", "k", r.path); }, value, [&] {
                // Opening for writing frees a reader stuck in its open, and the close then gives
                // it the end of the data. With O_NONBLOCK the open fails at once when no reader is
                // there, so the unblocking cannot hang itself.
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
