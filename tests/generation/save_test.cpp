/*
 * Runs save_odf on real folders and checks the bytes written, the name picked, and what is left on
 * disk when a save is refused or fails. A save joins the organ's buffers under a separator line,
 * builds a file name from the stop list and a random number, stores the path in
 * organ().output_text and reports trouble through the message log. Saves that must hit a system
 * limit or be killed run in a child process, so this process and its organ stay as they were.
 */
#include "generation/organ_description.h"
#include "generation/save.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "platform/text_file.h"
#include "support/child_process.h"
#include "support/child_save.h"
#include "support/fakes.h"
#include "support/organ_fixture.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace talverne {
namespace {

QString system_text(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

constexpr std::uint32_t seed = 7;

// Predicts the number of the next save: draw once after seeding, scale and truncate (0.2387 gives
// 238), then seed again so that the save makes the same draw. It holds only while that number is
// the first thing a save draws.
int first_draw()
{
    seed_random(seed);
    const int n = static_cast<int>(random_unit() * 1000);
    seed_random(seed);
    return n;
}

class Save : public testing::ProgramFolderFixture {
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        out = program.path() + "/out";
        QDir().mkpath(out);
        organ().main.destination_folder = out;
        // Comes last so that the generator is left freshly seeded: the first save of a test gets
        // number n without seeding again.
        n = first_draw();
    }

    void use_stop_list(const QByteArray& bytes)
    {
        program.write("listes/demo.pipes", bytes);
        organ().main.stop_list_name = "demo.pipes";
    }
    QStringList files(const QString& folder) const
    {
        // Hidden entries are listed too, so that a temporary file left under a dotted name shows
        // up.
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    QByteArray separator() const { return separator_line().toLatin1() + "\r\n"; }

    QString out;
    int n = 0;
};

TEST_F(Save, WritesTheSeparatorThenEveryBufferInOrder)
{
    QByteArray want = separator();
    for (int b = 0; b < buffer_count; ++b) {
        if (b == Pedal_list || b == trem_list)
            continue;  // empty buffers add nothing
        const QString line = QString::fromLatin1(buffer_names[b]);
        organ().buffer(buffer_id(b)).append(line);
        want += line.toLatin1() + "\r\n";
        // An empty line inside a buffer is written as a bare CR LF, unlike an empty buffer, which
        // adds no bytes.
        if (b == Manual1_Stops_list) {
            organ().buffer(Manual1_Stops_list).append("");
            organ().buffer(Manual1_Stops_list).append(QString::fromUtf8("Name=flûte 4 Récit"));
            // In the file û is the single byte FB and é is E9. The literal is split after \xE9
            // because the c of cit is a hex digit and would be read as part of the escape.
            want += "\r\nName=fl\xFBte 4 R\xE9" "cit\r\n";
        }
    }
    save_odf();
    EXPECT_TRUE(log->messages.empty());
    EXPECT_EQ(testing::temp_folder::read(organ().output_text), want);
}

TEST_F(Save, BeforeAnyBuildTheFileHoldsTheSeparatorAlone)
{
    save_odf();
    EXPECT_EQ(testing::temp_folder::read(organ().output_text), separator());
}

TEST_F(Save, NamesTheFileAfterTheOrganOrTest)
{
    struct row { const char* what; QByteArray stop_list; QString file; };
    // The blank at the end of the organ name is dropped. A dash separates an organ name from the
    // number, but TEST is joined straight to it.
    const row rows[] = {
        {"organ name", "[organ_name]\r\nname = Orgue de Sainte-C\xE9" "cile \r\n",
         QString::fromUtf8("Orgue de Sainte-Cécile-%1.Organ")},
        {"no organ name", "[trim]\r\nchar=4\r\n", "TEST%1.Organ"},
    };
    QString shown;
    hooks().set_output_text = [&](const QString& text) { shown = text; };
    for (const row& r : rows) {
        use_stop_list(r.stop_list);
        // The save of the previous row used up the draw; seeding again brings n back.
        seed_random(seed);
        save_odf();
        const QString want = out + "/" + r.file.arg(n);
        EXPECT_EQ(organ().output_text, want) << r.what;
        EXPECT_EQ(shown, want) << r.what;
        EXPECT_TRUE(QFile::exists(want)) << r.what;
    }
    hooks().set_output_text = nullptr;
}

TEST_F(Save, FolderEndingInABackslashStillGivesOneFolder)
{
    organ().main.destination_folder = out + "\\";
    save_odf();
    EXPECT_EQ(organ().output_text, out + "/TEST" + QString::number(n) + ".Organ");
}

TEST_F(Save, TwoSavesNeverReplaceEachOther)
{
    organ().buffer(Organ_list).append("first");
    save_odf();
    const QString first = organ().output_text;
    organ().buffer(Organ_list).replace(0, "second");
    seed_random(seed);  // the same draw again
    save_odf();
    const QString second = organ().output_text;
    EXPECT_NE(first, second);
    EXPECT_EQ(testing::temp_folder::read(first), separator() + "first\r\n");
    EXPECT_EQ(testing::temp_folder::read(second), separator() + "second\r\n");
    EXPECT_TRUE(log->messages.empty());
}

TEST_F(Save, EveryNumberTakenIsReportedAndNothingWritten)
{
    for (int i = 0; i < 1000; ++i)
        program.write("out/TEST" + QString::number(i) + ".Organ", "kept");
    save_odf();
    ASSERT_EQ(log->messages.size(), 1u);
    EXPECT_EQ(log->messages[0].title, "Fausse manoeuvre");
    EXPECT_EQ(log->messages[0].icon, message_icon::exclamation);
    EXPECT_EQ(files(out).size(), 1000);
    EXPECT_EQ(testing::temp_folder::read(out + "/TEST" + QString::number(n) + ".Organ"), "kept");
}

TEST_F(Save, OrganNameNeverLeavesTheFolder)
{
    struct row { const char* name; const char* file_start; };
    // A slash or backslash becomes an underscore, and the names . and .. become a single one. The
    // dots of ../x may stay, because .._x is an ordinary file name once the slash is gone.
    const row rows[] = {{"../x", ".._x-"}, {"a/b", "a_b-"}, {"a\\b", "a_b-"}, {"..", "_-"}, {".", "_-"}};
    for (const row& r : rows) {
        use_stop_list(QByteArray("[organ_name]\nname=") + r.name + "\n");
        seed_random(seed);
        save_odf();
        const QFileInfo saved(organ().output_text);
        EXPECT_EQ(saved.absolutePath(), out) << r.name;
        EXPECT_EQ(saved.fileName(), r.file_start + QString::number(n) + ".Organ") << r.name;
        EXPECT_TRUE(saved.isFile()) << r.name;
        // a/b and a\b lead to the same file name, and so do .. and . after them; with the file
        // still there, the second of each pair would find n taken and get another number.
        QFile::remove(saved.filePath());
    }
    EXPECT_EQ(QDir(program.path()).entryList(QDir::Files), QStringList{});
}

TEST_F(Save, ALineWindows1252CannotHoldStopsTheSave)
{
    organ().buffer(Organ_list).append("[ORGAN]");
    organ().buffer(Label_list).append(QString::fromUtf8("Name=Ĉefa orgeno"));
    save_odf();
    ASSERT_EQ(log->messages.size(), 1u);
    const testing::recorded_message& m = log->messages[0];
    EXPECT_EQ(m.title, "Fausse manoeuvre");
    EXPECT_EQ(m.icon, message_icon::exclamation);
    EXPECT_TRUE(m.text.contains("ligne 3")) << m.text.toStdString();
    EXPECT_TRUE(m.text.contains(QString::fromUtf8("Name=Ĉefa orgeno"))) << m.text.toStdString();
    EXPECT_TRUE(files(out).isEmpty());
}

// fault_name indexes its names by these values, so both lists must keep the same order.
enum class fault { missing_folder, folder_is_a_file, read_only_folder, write_fails_midway };

// Where the child saves, the errno whose text must be reported, and the file-size limit in bytes,
// by default none.
struct arranged_fault {
    QString folder;
    int error = 0;
    rlim_t size_limit = RLIM_INFINITY;
};

class SaveFailure : public Save, public ::testing::WithParamInterface<fault> {
protected:
    // An earlier file in the folder, when the fault leaves the folder usable.
    QString earlier;

    // Prepares the disk and the buffers before the child is started. Where an earlier file is
    // wanted, it is saved first, while the folder still accepts files.
    arranged_fault arrange(fault f)
    {
        switch (f) {
        case fault::missing_folder:
            return {out + "/absent", ENOENT};
        case fault::folder_is_a_file:
            return {program.write("out/plain", "plain"), ENOTDIR};
        case fault::read_only_folder: {
            save_earlier();
            QFile::setPermissions(out, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            // Permission bits do not bind root, so the probe finds out whether they have any
            // effect here. If the probe can be created, a limit of 0 bytes makes the write fail
            // instead, and the expected error is EFBIG rather than EACCES.
            QFile probe(out + "/probe");
            if (!probe.open(QIODevice::WriteOnly))
                return {out, EACCES};
            probe.remove();  // root writes anyway: refuse the bytes instead
            return {out, EFBIG, 0};
        }
        case fault::write_fails_midway:
            save_earlier();
            for (int i = 0; i < 2000; ++i)
                organ().buffer(Manual1_Stops_list).append("Pipe001=\\sons\\G01 Bourdon 16\\01-C1.wav");
            // Each line takes 38 characters plus CR LF, so 2000 of them need 80000 bytes and the
            // limit of 4096 falls well inside the write.
            return {out, EFBIG, 4096};
        }
        return {};
    }
    void save_earlier()
    {
        organ().buffer(Organ_list).append("earlier");
        save_odf();
        earlier = organ().output_text;
        organ().buffer(Organ_list).replace(0, "later");
    }
};

// The failing save runs in a child process, the program under a file-size
// limit: it must live through the failure.
TEST_P(SaveFailure, ReportsTheSystemTextAndLeavesNoFile)
{
    const arranged_fault f = arrange(GetParam());
    organ().main.destination_folder = f.folder;
    const testing::child_save failed = testing::save_in_child(f.size_limit);
    // Write permission comes back before any ASSERT can end the test, and before the last save,
    // which goes to this folder again.
    QFile::setPermissions(out, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // Passing a file-size limit also raises SIGXFSZ, whose default action ends the process.
    EXPECT_TRUE(failed.ended_normally) << "the program must go on";
    ASSERT_EQ(failed.messages.size(), 1u);
    EXPECT_EQ(failed.messages[0].title, "Fausse manoeuvre");
    EXPECT_EQ(failed.messages[0].icon, message_icon::exclamation);
    EXPECT_EQ(failed.messages[0].text, system_text(f.error));
    EXPECT_TRUE(failed.output_text.startsWith(f.folder + "/TEST")) << failed.output_text.toStdString();
    EXPECT_FALSE(QFile::exists(failed.output_text));
    QStringList left = files(out);
    if (!earlier.isEmpty()) {
        EXPECT_EQ(testing::temp_folder::read(earlier), separator() + "earlier\r\n");
        left.removeOne(QFileInfo(earlier).fileName());
    }
    left.removeOne("plain");
    EXPECT_EQ(left, QStringList{}) << "no partial or temporary file";

    // The next save starts afresh.
    log->messages.clear();
    organ().main.destination_folder = out;
    save_odf();
    EXPECT_TRUE(log->messages.empty());
    EXPECT_TRUE(QFile::exists(organ().output_text));
}

std::string fault_name(const ::testing::TestParamInfo<fault>& info)
{
    const char* names[] = {"MissingFolder", "FolderIsAFile", "ReadOnlyFolder", "WriteFailsMidway"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveFailure,
                         ::testing::Values(fault::missing_folder, fault::folder_is_a_file, fault::read_only_folder,
                                           fault::write_fails_midway),
                         fault_name);

// Asks the file system by trying: O_TMPFILE opens a file that has no directory entry and vanishes
// on close, and some file systems refuse it.
bool folder_has_unnamed_files(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// A save killed in the middle of its write: the child stops once half the
// bytes are written, says so, and is killed there.
TEST_F(Save, ASaveCutShortLeavesNoFileOfAnyName)
{
    if (!folder_has_unnamed_files(out))
        GTEST_SKIP() << "this file system has no unnamed files: a hidden file stays after a kill";
    organ().buffer(Organ_list).append("earlier");
    save_odf();
    const QString earlier = QFileInfo(organ().output_text).fileName();
    for (int i = 0; i < 2000; ++i)
        organ().buffer(Manual1_Stops_list).append("Pipe001=\\sons\\G01 Bourdon 16\\01-C1.wav");

    testing::child_process child([](int to_test) {
        // Runs in the child, in the middle of save_odf. pause returns after a handled signal, so
        // the loop is what keeps the write from going on.
        text_file_test_probes().halfway = [to_test] {
            testing::send_to_test(to_test, "halfway");
            for (;;)
                ::pause();
        };
        save_odf();
    });
    ASSERT_TRUE(child.started());
    // Waits for the 7 bytes of the child's word, so that the folder is listed while the file is
    // half written.
    ASSERT_EQ(child.read(7), "halfway");
    EXPECT_EQ(files(out), QStringList{earlier}) << "half a file has no name";
    child.kill();
    const int status = child.wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(files(out), QStringList{earlier});
    EXPECT_EQ(testing::temp_folder::read(out + "/" + earlier), separator() + "earlier\r\n");
}

TEST_F(Save, NoDestinationFolderWritesNothingAndSaysSo)
{
    int shown = 0;
    hooks().set_output_text = [&](const QString&) { ++shown; };
    organ().output_text = "Pas encore d'ODF";
    organ().main.destination_folder.clear();
    save_odf();
    // Cleared before the ASSERT below, which may leave the function while the hook still refers to
    // the local shown.
    hooks().set_output_text = nullptr;

    ASSERT_EQ(log->messages.size(), 1u);
    EXPECT_EQ(log->messages[0].title, "Fausse manoeuvre");
    EXPECT_EQ(log->messages[0].icon, message_icon::exclamation);
    EXPECT_EQ(log->messages[0].text, QString::fromUtf8("Aucun dossier de destination n'est choisi. Rien n'a été écrit."));
    EXPECT_EQ(organ().output_text, "Pas encore d'ODF");
    EXPECT_EQ(shown, 0);
    // An empty folder joined to a slash and the file name would point to the root of the file
    // system.
    const QString at_root = "/TEST" + QString::number(n) + ".Organ";
    EXPECT_FALSE(QFile::exists(at_root));
    QFile::remove(at_root);  // should the test fail as root
    EXPECT_EQ(files(out), QStringList{});
}

// The current folder depends on how the program was started; the settings'
// folders are the program folder's.
TEST_F(Save, ARelativeFolderIsTakenFromTheProgramFolder)
{
    testing::temp_folder elsewhere;
    const QString was = QDir::currentPath();
    // With an unrelated current folder, a path resolved against it would show as a file in
    // elsewhere.
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    struct row { const char* folder; const char* below_program; };
    const row rows[] = {{"out", "out"}, {"out\\essais", "out/essais"}, {".\\out", "./out"}};
    QDir().mkpath(program.path() + "/out/essais");
    for (const row& r : rows) {
        organ().main.destination_folder = r.folder;
        seed_random(seed);
        save_odf();
        EXPECT_TRUE(log->messages.empty()) << r.folder << ": " << log->texts().join('\n').toStdString();
        const QString want = program.path() + "/" + r.below_program + "/TEST" + QString::number(n) + ".Organ";
        EXPECT_EQ(organ().output_text, want) << r.folder;
        // out and .\out are the same folder; a file left by the first row would push the third off
        // number n.
        EXPECT_TRUE(QFile::remove(want)) << r.folder;
    }
    QDir::setCurrent(was);
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
}

}  // namespace
}  // namespace talverne
