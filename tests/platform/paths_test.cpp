/*
 * Checks how path texts written with backslashes and in any letter case are matched to names on a
 * disk that tells the cases apart. native_path and join_path work on the text alone, resolve_path
 * looks for the spelling on the disk, and open_path also starts a relative path from the program
 * folder. That folder is shared by the whole process, so a test that sets it must put it back.
 */
#include "platform/paths.h"
#include "support/temp_folder.h"

#include <QDir>
#include <gtest/gtest.h>

namespace talverne {
namespace {

TEST(Paths, JoinsWithBackslashAsSeparator)
{
    EXPECT_EQ(native_path("\\data\\Sons\\P01 Bourdon 16\\01-C1.wav"), "/data/Sons/P01 Bourdon 16/01-C1.wav");
    EXPECT_EQ(join_path("/out\\", "TEST5.Organ"), "/out/TEST5.Organ");
    EXPECT_EQ(join_path("out", "a.Organ"), "out/a.Organ");
    EXPECT_EQ(native_path("/prog/listes/"), "/prog/listes/");
}

TEST(Paths, LooksUpEachComponentIgnoringLetterCase)
{
    testing::temp_folder folder;
    folder.write("Sons/P01 Bourdon 16/01-C1.wav", "RIFF");
    const QString exact = folder.file("Sons/P01 Bourdon 16/01-C1.wav");

    EXPECT_EQ(resolve_path(exact), exact);
    EXPECT_EQ(resolve_path(folder.file("sons/p01 BOURDON 16/01-c1.wav")), exact);
    EXPECT_EQ(resolve_path(folder.file("sons")), folder.file("Sons"));
    // Nothing matches "p02 montre 8", so the text comes back as it was given: "sons" is not
    // corrected to "Sons", though that folder exists.
    const QString missing = folder.file("sons/p02 montre 8/01-c1.wav");
    EXPECT_EQ(resolve_path(missing), missing);

    EXPECT_TRUE(file_exists(folder.path() + "\\SONS\\P01 Bourdon 16\\01-c1.wav"));
    EXPECT_FALSE(file_exists(missing));
    EXPECT_FALSE(file_exists(folder.file("Sons")));  // a folder is no file
    EXPECT_FALSE(file_exists(""));
}

TEST(Paths, ExactNameWinsOverAnotherCase)
{
    testing::temp_folder folder;
    folder.write("a/x.wav", "1");
    folder.write("A/x.wav", "2");
    EXPECT_EQ(resolve_path(folder.file("A/X.wav")), folder.file("A/x.wav"));
}

// Whatever the current folder is: it depends on how the program was started.
TEST(Paths, ARelativePathOpensFromTheProgramFolder)
{
    testing::temp_folder program, elsewhere;
    program.write("Sons/01-C1.wav", "RIFF");
    // The same relative name exists in both folders, so a lookup through the current folder would
    // find a file too, only the wrong one.
    elsewhere.write("Sons/01-C1.wav", "RIFF");
    const QString was = QDir::currentPath();
    QDir::setCurrent(elsewhere.path());
    set_program_folder(program.path());

    EXPECT_EQ(open_path("sons\\01-c1.wav"), program.file("Sons/01-C1.wav"));
    EXPECT_EQ(open_path("Sons\\absent.wav"), program.file("Sons/absent.wav"));
    EXPECT_EQ(open_path(elsewhere.file("Sons/01-C1.wav")), elsewhere.file("Sons/01-C1.wav"));
    // The leading backslash makes this an absolute path, so the program folder is not put before
    // it.
    EXPECT_EQ(open_path("\\x\\y.wav"), "/x/y.wav");
    EXPECT_EQ(open_path(""), "");
    EXPECT_TRUE(file_exists("Sons\\01-C1.wav"));
    QFile::remove(program.file("Sons/01-C1.wav"));
    EXPECT_FALSE(file_exists("Sons\\01-C1.wav")) << "the current folder's file does not count";

    set_program_folder(QString());
    QDir::setCurrent(was);
}

TEST(Paths, ProgramFolderCanBeSetAndRestored)
{
    set_program_folder("/somewhere");
    EXPECT_EQ(program_folder(), "/somewhere");
    set_program_folder("");
    EXPECT_NE(program_folder(), "/somewhere");
}

}  // namespace
}  // namespace talverne
