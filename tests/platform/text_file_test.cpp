#include "platform/text_file.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

#include <QDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace talverne {
namespace {

QString system_text(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

using testing::file_size_limit;

QStringList entries(const testing::temp_folder& folder)
{
    return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
}

TEST(TextFile, WritesWindows1252WithCrLfAfterEveryLine)
{
    testing::temp_folder folder;
    const QString path = folder.file("a.Organ");
    const text_file_outcome o = write_text_file(path, {";###", "", QString::fromUtf8("Name=flûte 4 €")});
    ASSERT_TRUE(o.ok()) << o.error_text.toStdString();
    EXPECT_EQ(testing::temp_folder::read(path), QByteArray(";###\r\n\r\nName=fl\xFBte 4 \x80\r\n"));
    EXPECT_EQ(entries(folder), QStringList{"a.Organ"});
    EXPECT_EQ(QFileInfo(path).permissions() & QFileDevice::ReadOther, QFileDevice::ReadOther);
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
    EXPECT_EQ(testing::temp_folder::read(path), QByteArray("[Organ]\r\nName=x\r\nR\xE9" "cit\r\n"));

    const QStringList bad{"ok", QString::fromUtf8("Ĉ")};
    const text_file_outcome o = write_text_file(folder.file("b.Organ"), line_runs{first, empty, bad});
    EXPECT_EQ(o.result, text_file_outcome::unencodable_line);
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

TEST(TextFile, AWriteFailingMidwayKeepsTheEarlierFile)
{
    testing::temp_folder folder;
    const QString path = folder.write("a.Organ", "earlier");
    const QStringList many(2000, QStringLiteral("Pipe001=sample line"));
    text_file_outcome o;
    {
        file_size_limit limit(4096);
        o = write_text_file(path, many);
    }
    EXPECT_EQ(o.result, text_file_outcome::system_error);
    EXPECT_EQ(o.error_text, system_text(EFBIG));
    EXPECT_EQ(testing::temp_folder::read(path), "earlier");
    EXPECT_EQ(entries(folder), QStringList{"a.Organ"});
}

TEST(TextFile, ReplacesOrKeepsAnExistingFileAsAsked)
{
    testing::temp_folder folder;
    const QString path = folder.write("a.Organ", "earlier");
    EXPECT_EQ(write_text_file(path, {"new"}, existing_target::keep).result, text_file_outcome::target_exists);
    EXPECT_EQ(testing::temp_folder::read(path), "earlier");
    EXPECT_TRUE(write_text_file(path, {"new"}, existing_target::replace).ok());
    EXPECT_EQ(testing::temp_folder::read(path), "new\r\n");
    EXPECT_EQ(entries(folder), QStringList{"a.Organ"});
}

}  // namespace
}  // namespace talverne
