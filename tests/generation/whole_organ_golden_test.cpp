// One whole organ, built and saved, compared line by line with a file written
// out by hand (golden/whole_organ.txt). The organ has a pedal and three manuals
// ticked out of order, stops in both grid areas and one without a cell, both
// tremulants of one manual and one of another, couplers, divisionals, generals,
// free labels and two enclosures, so every writer and the order of the buffers
// show in one file.
//
// Golden file notation: a line ending in "¶" has the blanks before the mark;
// "{sign}" is a random stop state ("-" or nothing), "{year}" the clock's year,
// "{any}" any non-empty text.
#include "generation/build_driver.h"
#include "generation/organ_description.h"
#include "generation/save.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "support/fakes.h"
#include "support/organ_fixture.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace talverne {
namespace {

// Given to the fake clock and put in for {year}, so the result does not depend on the day of the
// run.
constexpr int fixture_year = 2031;

QString golden_path()
{
    // The golden file lies beside this source, so the source tree must be present when the test
    // runs. A relative __FILE__ is resolved against the working directory.
    return QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + QStringLiteral("/golden/whole_organ.txt");
}

QStringList golden_lines()
{
    QFile f(golden_path());
    // An unreadable file gives an empty list, which the line count check in
    // expect_saved_file_matches_golden turns into a failure.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();  // the file's own last line end
    return lines;
}

// One golden line as a pattern for the whole saved line.
QRegularExpression line_pattern(QString golden)
{
    if (golden.endsWith(QChar(0x00B6)))
        golden.chop(1);
    // Escaping comes first so that dots and brackets of the golden text stand for themselves. It
    // changes the braces of the placeholders too, so these are looked for in their escaped form,
    // and the patterns put in afterwards keep their meaning.
    QString pattern = QRegularExpression::escape(golden);
    pattern.replace(QRegularExpression::escape(QStringLiteral("{sign}")), QStringLiteral("-?"));
    pattern.replace(QRegularExpression::escape(QStringLiteral("{year}")), QString::number(fixture_year));
    pattern.replace(QRegularExpression::escape(QStringLiteral("{any}")), QStringLiteral(".+"));
    // Without the anchors a golden line would match any longer saved line that holds it: x=1 would
    // accept x=12.
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern));
}

// Windows-1252: Latin-1 except for 0x80..0x9F (the five unassigned bytes give U+FFFD).
QString decode_windows_1252(const QByteArray& bytes)
{
    // Indexed by the byte minus 0x80, so byte 0x80 gives entry 0, the euro sign. The test has its
    // own table, so a wrong mapping in the program's encoder cannot cancel itself out here.
    static const std::array<char16_t, 32> high = {
        0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        text.append(b >= 0x80 && b < 0xA0 ? QChar(high[b - 0x80]) : QChar(b));
    }
    return text;
}

// The cell number goes in as text beside the label. The stop, coupler or tremulant that sits there
// must name the same cell in its own grid_cell; nothing here ties the two together.
void place(int cell, const QString& label)
{
    organ().layout_cells[cell] = {QString::number(cell), label};
}

// Marks the slot as available and selected but leaves the division's counts alone: these are
// passed to fill_division and have to be kept in step by hand.
void add_stop(int d, int slot, const char* folder, const char* cell, const char* flag = "")
{
    stop_slot& s = organ().divisions[d].stop_slots[slot];
    s.stop_name = QString::fromUtf8(folder);
    s.stop_available = true;
    s.stop_selected = true;
    s.grid_cell = QString::fromUtf8(cell);
    s.tremulant_flag = QString::fromUtf8(flag);
}

void tick_coupler(int d, int box, const char* cell)
{
    coupler_slot& c = organ().divisions[d].coupler_slots[box];
    c.coupler_selected = true;
    c.grid_cell = QString::fromUtf8(cell);
}

void fill_division(int d, int available, int selected, int couplers, int divisionals, int keys, const char* midi,
                   int volume)
{
    division_settings& div = organ().divisions[d];
    div.available_stop_count = available;
    div.selected_stop_count = selected;
    div.coupler_count = couplers;
    div.divisional_count = divisionals;
    div.key_count = keys;
    div.midi_input_number = QString::fromUtf8(midi);
    div.stop_volume = volume;
}

// As the main window leaves it after ticking Récit, Grand Orgue, Pédalier, Positif.
void tick_divisions_out_of_order()
{
    main_choices& m = organ().main;
    m.division_boxes = {2, 2, 2, 2};
    m.manual_count = 3;
    m.has_pedals = 1;
    // Numbers follow the order of ticking, not the names: Récit is the first manual, and the
    // pedal, ticked third, takes no number, so Positif gets 3.
    organ().divisions[recit].manual_number = 1;
    organ().divisions[grand_orgue].manual_number = 2;
    organ().divisions[positif].manual_number = 3;
}

void fill_stops()
{
    // Three stops are ticked, in slots 0, 2 and 5, but five available slots reach only to slot 4.
    // Slot 1 gets a name and no tick.
    fill_division(pedal_division, 5, 3, 2, 2, 12, "1", 100);
    add_stop(pedal_division, 0, "P01 Bourdon 16", "0");
    organ().divisions[pedal_division].stop_slots[1].stop_name = QStringLiteral("P02 Flute 8");
    add_stop(pedal_division, 2, "P03 Contre Bombarde 32", "10");
    add_stop(pedal_division, 5, "P06 Soubasse 16", "");  // ticked beyond the available slots: not walked

    fill_division(grand_orgue, 4, 3, 2, 3, 24, "2", 110);
    add_stop(grand_orgue, 0, "G01 Montre 8", "1", "0");
    add_stop(grand_orgue, 1, "G02 Bourdon 8", "11", "1");
    add_stop(grand_orgue, 3, "G04 Flûte 4", "");  // never placed

    fill_division(positif, 3, 2, 1, 0, 24, "12", 90);
    add_stop(positif, 0, "S01 Nasard 2 2/3", "40", "1");  // flagged, but no tremulant in use
    add_stop(positif, 2, "S03 Cromorne 8", "85");

    fill_division(recit, 2, 2, 1, 1, 24, "4", 80);
    add_stop(recit, 0, "R01 Voix céleste 8", "41", "1");
    add_stop(recit, 1, "R02 Hautbois 8", "90", "0");
}

void fill_tremulants()
{
    auto& o = organ();
    o.divisions[grand_orgue].tremulants[0] = {QStringLiteral("Tremulant"), true, QStringLiteral("70")};
    // In use but without a cell. Unlike the stop and the coupler without one, it has no message in
    // the list that ReportsEachUnplacedItemInBuildOrder expects.
    o.divisions[grand_orgue].tremulants[1] = {QStringLiteral("Tremulant 2"), true, QString()};
    o.divisions[grand_orgue].tremulant_count = 2;
    o.divisions[positif].tremulant_count = 0;
    // The division's one tremulant sits in the second slot, so the count is no index: a walk that
    // stopped after tremulant_count slots would miss it.
    o.divisions[recit].tremulants[1] = {QStringLiteral("Tremblant doux"), true, QStringLiteral("119")};
    o.divisions[recit].tremulant_count = 1;
    o.tremulant_table[0] = {140, 10, 6, 8};
    o.tremulant_table[1] = {200, 20, 12, 30};
    o.tremulant_table[4] = {140, 10, 6, 8};
    o.tremulant_table[5] = {120, 15, 5, 10};
}

void fill_couplers()
{
    // The cells 5, 15, 30, 95 and 99 get their labels in fill_grid, so a change here needs one
    // there.
    tick_coupler(pedal_division, 0, "5");
    tick_coupler(pedal_division, 1, "15");
    tick_coupler(grand_orgue, 1, "30");
    tick_coupler(grand_orgue, 5, "");  // never placed
    tick_coupler(positif, 1, "95");
    tick_coupler(recit, 0, "99");
}

void fill_grid()
{
    place(0, QStringLiteral("Pedal/P01 Bourdon 16"));
    place(10, QStringLiteral("Pedal/P03 Contre Bombarde 32"));
    place(1, QStringLiteral("Man1./G01 Montre 8"));
    place(11, QStringLiteral("Man1./G02 Bourdon 8"));
    place(40, QStringLiteral("Man2./S01 Nasard 2 2/3"));
    place(85, QStringLiteral("Man2./S03 Cromorne 8"));
    place(41, QString::fromUtf8("Man3./R01 Voix céleste 8"));
    place(90, QStringLiteral("Man3./R02 Hautbois 8"));
    place(5, QString::fromUtf8("Réc/Ped. 8'"));
    place(15, QStringLiteral("G.O./Ped. 8'"));
    place(30, QString::fromUtf8("Réc./G.O. 8'"));
    place(95, QStringLiteral("Pos. Unisson Off"));
    place(99, QString::fromUtf8("Man3./Réc./Réc. 4'"));
    place(70, QStringLiteral("Tremulant"));
    place(119, QStringLiteral("Tremblant doux"));
    // Not set through place, since this cell's text is not its number. No stop, coupler or
    // tremulant of this organ points to cell 62.
    organ().layout_cells[62] = {QStringLiteral("R."), QStringLiteral("Reserved")};
}

void fill_console()
{
    console_settings& c = organ().console;
    c.enclosure_count = 2;
    c.button_style = 2;
    c.organ_volume = 75;
    c.wood_numbers[4] = QStringLiteral("12");
    c.division_labels[positif].label_column.clear();
    c.division_labels[recit].label_text = QString::fromUtf8("RÉCIT");
    c.free_labels[0] = {QStringLiteral("Orgue de test"), QStringLiteral("300"), QStringLiteral("20")};
    c.free_labels[2].label_text = QStringLiteral("  ");  // blanks make a label too
}

// Puts one full organ into the shared description that organ() gives, which build_odf and save_odf
// work on without arguments. A test calls build_odf first and the comparison after it; the
// comparison does the saving itself.
class WholeOrgan : public testing::ProgramFolderFixture {
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        testing::install_fake_clock().year = fixture_year;
        // A fixed seed makes the runs repeat. The golden file still leaves the drawn signs open
        // with {sign}.
        seed_random(20261221);
        // The name in this list begins the saved file's name, and 4 is the length of stop prefixes
        // such as "P01 ".
        program.write(QStringLiteral("listes/fixture.pipes"),
                      "[organ_name]\r\nname=Orgue de Test\r\n[trim]\r\nchar = 4\r\n");
        QDir().mkpath(program.file(QStringLiteral("out")));

        main_choices& m = organ().main;
        m.stop_list_name = QStringLiteral("fixture.pipes");
        m.sample_root = QStringLiteral("D:\\Sons\\");
        m.destination_folder = program.file(QStringLiteral("out"));
        m.screen_size_horiz = QStringLiteral("medium large");
        m.screen_size_vert = QStringLiteral("small");
        m.generals_count = 3;
        tick_divisions_out_of_order();
        fill_stops();
        fill_tremulants();
        fill_couplers();
        fill_grid();
        fill_console();
    }
    // The one file the save wrote, as bytes.
    QByteArray saved_bytes(QString* name)
    {
        // Hidden files count too, so a leftover working file beside the result makes the size
        // differ from 1 and gives empty bytes.
        const QStringList files = QDir(program.file(QStringLiteral("out"))).entryList(QDir::Files | QDir::Hidden);
        if (files.size() != 1)
            return {};
        *name = files.first();
        return testing::temp_folder::read(program.file(QStringLiteral("out/") + *name));
    }

    void expect_saved_file_matches_golden()
    {
        const QStringList golden = golden_lines();
        // A golden file that is missing or cut short stops the comparison here. A failed ASSERT
        // leaves only this function, not the test that called it.
        ASSERT_GT(golden.size(), 1000) << golden_path().toStdString();
        save_odf();

        QString name;
        const QByteArray bytes = saved_bytes(&name);
        ASSERT_FALSE(bytes.isEmpty()) << "no single saved file";
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^Orgue de Test-[0-9]{1,3}\\.Organ$")).match(name).hasMatch())
            << name.toStdString();
        EXPECT_EQ(QFileInfo(organ().output_text).fileName(), name);

        // The removeLast below needs this: the split leaves an empty piece after a closing CR LF,
        // and without that line end a real line would be dropped.
        ASSERT_TRUE(bytes.endsWith("\r\n"));
        QStringList lines = decode_windows_1252(bytes).split(QStringLiteral("\r\n"));
        lines.removeLast();  // after the last CR LF
        for (int i = 0; i < lines.size(); ++i)
            ASSERT_FALSE(lines[i].contains(QLatin1Char('\r')) || lines[i].contains(QLatin1Char('\n')))
                << "line " << i + 1 << " has a bare CR or LF";
        ASSERT_EQ(lines.first(), separator_line());

        // Goes as far as both lists reach, so neither is read past its end, and carries on after a
        // mismatch to show the others. The size check that follows catches a missing or extra
        // tail.
        const int common = std::min(lines.size(), golden.size());
        for (int i = 0; i < common; ++i)
            EXPECT_TRUE(line_pattern(golden[i]).match(lines[i]).hasMatch())
                << "line " << i + 1 << "\n  expected: [" << golden[i].toStdString() << "]\n  saved:    ["
                << lines[i].toStdString() << "]";
        EXPECT_EQ(lines.size(), golden.size());
    }
};

TEST_F(WholeOrgan, SavedFileMatchesTheHandWrittenGolden)
{
    build_odf();
    expect_saved_file_matches_golden();
}

// Nothing of the first build stays behind in the buffers of the second.
TEST_F(WholeOrgan, SecondBuildGivesTheSameFile)
{
    build_odf();
    // Only the second build is saved, as saved_bytes accepts exactly one file in the folder.
    build_odf();
    expect_saved_file_matches_golden();
}

TEST_F(WholeOrgan, ReportsEachUnplacedItemInBuildOrder)
{
    // The messages come while building, so no save is needed. They stand for the Grand Orgue's
    // stop G04 and its coupler in box 5, both ticked with an empty cell; the stop's prefix is not
    // in the text.
    build_odf();
    EXPECT_EQ(log->texts(), QStringList({QString::fromUtf8("flûte 4 n'a pas été placé sur la grille"),
                                         QString::fromUtf8("Great to great 16' n'a pas été placé sur la grille")}));
    for (const auto& m : log->messages) {
        EXPECT_EQ(m.title, QStringLiteral("TALVERNE"));
        EXPECT_EQ(m.icon, message_icon::none);
    }
    // num gives 0 for an unset counter, so a count that was never made fails here too.
    EXPECT_EQ(num(organ().counters.windchest_count), 6);
}

}  // namespace
}  // namespace talverne
