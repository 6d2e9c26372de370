// Many saves into one folder: each makes a file of its own and none replaces an
// earlier one; a save that fails while writing leaves every earlier file as it was.

#include "generation/organ_description.h"
#include "generation/save.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "support/fakes.h"
#include "support/child_save.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <map>

namespace talverne {
namespace {

constexpr int file_numbers = 1000;
constexpr int earlier_saves = 200;  // before and after the failing one

class SaveStress : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_organ();
        log = &testing::install_message_recorder();
        set_program_folder(program.path());
        out = program.path() + "/out";
        QDir().mkpath(out);
        organ().main.destination_folder = out;
        organ().buffer(Organ_list).append(QString());
        seed_random(11);
    }
    void TearDown() override
    {
        testing::restore_services();
        set_program_folder(QString());
    }

    // Save number i holds its own number, so a replaced file would show.
    void save_number(int i)
    {
        organ().buffer(Organ_list).replace(0, "save " + QString::number(i));
        save_odf();
        saved[organ().output_text] = i;
    }
    QByteArray content_of(int i) const { return separator_line().toLatin1() + "\r\nsave " + QByteArray::number(i) + "\r\n"; }

    QStringList files() const { return QDir(out).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    // Every save so far is in its own file, holding what it wrote.
    void expect_every_save_kept() const
    {
        EXPECT_EQ(files().size(), static_cast<qsizetype>(saved.size())) << "one file per save, nothing else";
        for (const auto& [path, i] : saved)
            ASSERT_EQ(testing::temp_folder::read(path), content_of(i)) << path.toStdString();
    }

    testing::temp_folder program;
    QString out;
    testing::message_log* log = nullptr;
    std::map<QString, int> saved;  // path -> the save that wrote it
};

TEST_F(SaveStress, AThousandSavesLeaveAThousandFilesAndReplaceNone)
{
    for (int i = 0; i < file_numbers; ++i)
        save_number(i);
    EXPECT_TRUE(log->messages.empty()) << log->texts().join('\n').toStdString();
    EXPECT_EQ(saved.size(), static_cast<std::size_t>(file_numbers)) << "every save got a name of its own";
    expect_every_save_kept();

    // Every number is taken now: the next save says so and writes nothing.
    organ().buffer(Organ_list).replace(0, "one too many");
    save_odf();
    ASSERT_EQ(log->messages.size(), 1u);
    EXPECT_EQ(log->messages[0].title, "Fausse manoeuvre");
    expect_every_save_kept();
}

TEST_F(SaveStress, ASaveFailingMidWriteLeavesTheEarlierFilesByteIdentical)
{
    for (int i = 0; i < earlier_saves; ++i)
        save_number(i);
    ASSERT_TRUE(log->messages.empty());

    // Far more than the limit, so the write stops part-way through.
    organ().buffer(Organ_list).replace(0, "interrupted");
    for (int i = 0; i < 4000; ++i)
        organ().buffer(Manual1_Stops_list).append("Pipe001=\\sons\\G01 Bourdon 16\\01-C1.wav");
    const testing::child_save failed = testing::save_in_child(8192);
    EXPECT_TRUE(failed.ended_normally);
    ASSERT_EQ(failed.messages.size(), 1u);
    EXPECT_EQ(failed.messages[0].text, QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_FALSE(QFileInfo::exists(failed.output_text)) << "no partial file";
    expect_every_save_kept();

    // The saves after it go on as before.
    organ().buffer(Manual1_Stops_list).clear();
    for (int i = earlier_saves; i < 2 * earlier_saves; ++i)
        save_number(i);
    EXPECT_TRUE(log->messages.empty());
    expect_every_save_kept();
}

}  // namespace
}  // namespace talverne
