/*
 * Writes small ini files as raw bytes into the program folder, reads them and compares the outcome
 * with literals. Settings go from talverne.ini through read_settings_into_records() into the
 * shared organ() record, so a test writes the file first, calls the reader next and looks at the
 * record last. Stop lists go another way: organ().main.stop_list_name picks the file, and
 * read_stop_list_value() looks up one section and key directly.
 */
#include "generation/organ_description.h"
#include "generation/settings_file.h"
#include "platform/paths.h"
#include "support/organ_fixture.h"

#include <gtest/gtest.h>

namespace talverne {
namespace {

class SettingsFile : public testing::ProgramFolderFixture {
protected:
    // Takes bytes rather than a QString, so that a test fixes the encoding on disk itself: \xE8 is
    // written as that single byte.
    void settings(const QByteArray& bytes) const { program.write("talverne.ini", bytes); }
};

TEST_F(SettingsFile, ReadsEveryRowAsTheTextRead)
{
    // Spaces around a value, keys in mixed case and gaps in the numbering are deliberate. "abc",
    // "56.5" and "x3" must come through unchanged: the reader keeps numbers as text and does not
    // check them.
    settings("[global]\r\nlanguage = French\r\nadvanced=true\r\n"
             "[default]\r\nvolumeorgan=80\r\nvolumepedal=120\r\nvolumemanual1=100\r\nvolumemanual2= 90 \r\n"
             "volumemanual3=abc\r\nnbkeypedal=30\r\nnbkeymanuals=56.5\r\n"
             "[midi]\r\npedal=4\r\nManual1=1\r\nmanual2=2\r\nMANUAL3=x3\r\n"
             "[pipes_lists]\r\nlist1=grand-orgue.pipes\r\nlist2=positif.pipes\r\ndefault=2\r\n"
             "[pipes_path]\r\npipes_path1=\\sons\\a\\\r\npipes_path3=\\sons\\c\\\r\ndefault=1\r\n"
             "[Dest_path]\r\ndest1=\\out\\1\r\ndest2=\\out\\2\r\ndest5=\\out\\5\r\ndefault=5\r\n"
             "[Dest_text]\r\ntext1=Premier\r\ntext5=Cinqui\xE8me\r\n");
    read_settings_into_records();
    const app_settings& app = organ().app;
    EXPECT_EQ(app.ui_language, "FRENCH");
    EXPECT_TRUE(app.advanced_mode);
    EXPECT_EQ(app.organ_volume_setting, "80");
    // Pedal first, then manuals 1 to 3; " 90 " has lost its spaces.
    EXPECT_EQ(app.stop_volume_settings, (std::array<QString, 4>{"120", "100", "90", "abc"}));
    EXPECT_EQ(app.pedal_keys_setting, "30");
    EXPECT_EQ(app.manual_keys_setting, "56.5");
    const QString midi[] = {"4", "1", "2", "x3"};
    for (int d = 0; d < 4; ++d)
        EXPECT_EQ(organ().divisions[d].midi_input_number, midi[d]) << d;
    // The number in the key fixes the slot, and missing numbers stay empty: below, dest5 lands at
    // index 4, not at index 2 after dest2. The defaults stay as text, counted from 1 as in the
    // file.
    EXPECT_EQ(app.stop_list_choices, (std::array<QString, 7>{"grand-orgue.pipes", "positif.pipes", "", "", "", "", ""}));
    EXPECT_EQ(app.stop_list_default, "2");
    EXPECT_EQ(app.sample_root_choices, (std::array<QString, 5>{"\\sons\\a\\", "", "\\sons\\c\\", "", ""}));
    EXPECT_EQ(app.sample_root_default, "1");
    EXPECT_EQ(app.destination_choices, (std::array<QString, 5>{"\\out\\1", "\\out\\2", "", "", "\\out\\5"}));
    EXPECT_EQ(app.destination_captions, (std::array<QString, 5>{"Premier", "", "", "", QString::fromUtf8("Cinquième")}));
    EXPECT_EQ(app.destination_default, "5");
}

// A byte order mark is no text, however the rest of the file is read: at the
// start of the file, and where a second file was joined on (cat).
TEST_F(SettingsFile, AByteOrderMarkNeverHidesASection)
{
    const QByteArray mark = "\xEF\xBB\xBF";
    const QByteArray global = "[global]\r\nlanguage=french\r\nadvanced=TRUE\r\n";
    // The literal is split after \xE9 because "c" is a hex digit and would otherwise be taken into
    // the escape.
    const QByteArray lists = "[pipes_lists]\r\nlist1=sainte-c\xE9" "cile.pipes\r\ndefault=1\r\n";
    // The bytes are what lies on disk, first_list is the expected value in UTF-8. In the last two
    // rows a lone \xE9 makes the file as a whole invalid UTF-8, yet its marks must still vanish:
    // one left before "[global]" or "[pipes_lists]" would hide that section.
    const struct {
        const char* what;
        QByteArray bytes;
        const char* first_list;
    } rows[] = {
        {"UTF-8 with its mark", mark + global + "[pipes_lists]\r\nlist1=x.pipes\r\n", "x.pipes"},
        {"mark, then one Windows-1252 comment", mark + global + "[pipes_lists]\r\nlist1=x.pipes\r\n; r\xE9glages de l'\xE9glise\r\n",
         "x.pipes"},
        {"two files joined, both marked", mark + global + mark + lists, "sainte-c\xC3\xA9" "cile.pipes"},
    };
    for (const auto& r : rows) {
        settings(r.bytes);
        read_settings_into_records();
        const app_settings& app = organ().app;
        EXPECT_EQ(app.ui_language, "FRENCH") << r.what;
        EXPECT_TRUE(app.advanced_mode) << r.what;
        EXPECT_EQ(app.stop_list_choices[0], QString::fromUtf8(r.first_list)) << r.what;
    }
}

TEST_F(SettingsFile, MissingFileLeavesEveryValueEmpty)
{
    // No settings() call comes before this, so there is no talverne.ini to open; the reading must
    // still go through and leave empty texts and false.
    read_settings_into_records();
    const app_settings& app = organ().app;
    EXPECT_EQ(app.ui_language, "");
    EXPECT_FALSE(app.advanced_mode);
    EXPECT_EQ(app.organ_volume_setting, "");
    EXPECT_EQ(app.stop_list_default, "");
    EXPECT_EQ(app.destination_choices[1], "");
    EXPECT_EQ(organ().divisions[0].midi_input_number, "");
}

TEST_F(SettingsFile, LanguageAndAdvancedModeIgnoreLetterCase)
{
    // Only the word "true" turns the advanced mode on, in any letter case and with spaces around
    // it; "1" and "yes" do not. These files end their lines with \n alone.
    struct row { const char* language; const char* advanced; const char* ui; bool advanced_mode; };
    const row rows[] = {{"  french ", "TRUE", "FRENCH", true}, {"FR", "1", "FR", false},
                        {"", "yes", "", false},            {"English", "True ", "ENGLISH", true}};
    for (const row& r : rows) {
        settings(QByteArray("[global]\nlanguage=") + r.language + "\nadvanced=" + r.advanced + "\n");
        read_settings_into_records();
        EXPECT_EQ(organ().app.ui_language, r.ui) << r.language;
        EXPECT_EQ(organ().app.advanced_mode, r.advanced_mode) << r.advanced;
    }
}

TEST_F(SettingsFile, PathsLieInTheProgramFolder)
{
    EXPECT_EQ(settings_file_path(), program.path() + "/talverne.ini");
    organ().main.stop_list_name = "orgue.pipes";
    EXPECT_EQ(stop_list_path(), program.path() + "/listes/orgue.pipes");
}

TEST_F(SettingsFile, StopListIsReadAfreshAndFoundIgnoringCase)
{
    // Folder and file differ in letter case from the "listes/orgue.pipes" asked for, so a plain
    // open would miss them on a case-sensitive file system.
    program.write("Listes/Orgue.PIPES", "[organ_name]\r\nname=Orgue de Sainte-C\xC3\xA9" "cile\r\n[trim]\r\nchar=4\r\n");
    organ().main.stop_list_name = "orgue.pipes";
    EXPECT_EQ(read_stop_list_value("organ_name", "name"), QString::fromUtf8("Orgue de Sainte-Cécile"));
    EXPECT_EQ(read_stop_list_value("trim", "char"), "4");
    // The new content has no [organ_name], so a copy kept from the first reading would show twice:
    // as "4" and as the old name.
    program.write("Listes/Orgue.PIPES", "[trim]\r\nchar=2\r\n");
    EXPECT_EQ(read_stop_list_value("trim", "char"), "2");
    EXPECT_EQ(read_stop_list_value("organ_name", "name"), "");

    // An empty name and a name with no file both give an empty text, the same answer as for a
    // missing key.
    organ().main.stop_list_name.clear();
    EXPECT_EQ(read_stop_list_value("trim", "char"), "");
    organ().main.stop_list_name = "absent.pipes";
    EXPECT_EQ(read_stop_list_value("trim", "char"), "");
}

TEST_F(SettingsFile, ReadIniValueTakesBackslashesAsSeparators)
{
    program.write("listes/a.pipes", "[manual]\nstop001=G01 Bourdon 16\n");
    // On Linux a backslash is an ordinary file name character, so without the conversion this path
    // would name no existing file.
    EXPECT_EQ(read_ini_value("manual", "stop001", program.path() + "\\listes\\a.pipes"), "G01 Bourdon 16");
}

}  // namespace
}  // namespace talverne
