/*
 * Runs write_divisionals and write_generals on a fixture organ and compares the text lines they
 * leave in the div_list and General_list buffers. The tests put stop, coupler and manual numbers
 * into the organ's records, call the writer, then read the buffer back through lines_of.
 * write_divisionals appends to its buffer and draws the sign of its stop lines from the seeded
 * random source, so both the seed and the buffer's earlier content matter there. write_generals
 * replaces its buffer, and its signs follow from the general's place in the list.
 */
#include "generation/divisionals_and_generals.h"
#include "generation/organ_description.h"
#include "platform/random.h"
#include "support/buffer_lines.h"
#include "support/organ_fixture.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace talverne {
namespace {

using testing::joined;
using testing::lines_of;
using testing::sep;

// Lines of one divisional without its stop lines: 5 up to NumberOfStops and 11 from
// NumberOfCouplers on. With 3 stops a divisional therefore takes 19 lines.
constexpr int divisional_fixed_lines = 16;

class Divisionals : public testing::OrganFixture {
protected:
    void SetUp() override
    {
        OrganFixture::SetUp();
        // A fixed seed makes the drawn signs repeatable; StopsAreDrawnOnAndOffAtRandom seeds with
        // the same 7 again to replay them.
        seed_random(7);
        // With the recit on manual 3, row 2 is the positif. Setting this to 2 turns row 2 into the
        // recit, as the last row of the table test below shows.
        organ().counters.recit_manual = 3;
    }
};

// Stop lines carry a random sign: "-" or nothing before the number.
void expect_stop_lines(const QStringList& lines, int selected)
{
    // A wrong size must stop here, because the loop indexes lines up to selected - 1. The fatal
    // assertion leaves this helper alone; the calling test carries on.
    ASSERT_EQ(lines.size(), selected);
    for (int k = 1; k <= selected; ++k) {
        const QString n = three_digits(k);
        // Either sign passes, but the number must be the stop's own, padded to three digits: for k
        // = 7, "Stop007=007" or "Stop007=-007".
        EXPECT_TRUE(lines[k - 1] == "Stop" + n + "=" + n || lines[k - 1] == "Stop" + n + "=-" + n) << lines[k - 1].toStdString();
    }
}

TEST_F(Divisionals, PedalGolden)
{
    // The arguments are the button row, the number of divisionals and the number of selected
    // stops.
    write_divisionals(0, 2, 3);
    const QStringList got = lines_of(div_list);
    ASSERT_EQ(got.size(), 2 * (divisional_fixed_lines + 3));
    for (int i = 1; i <= 2; ++i) {
        // 19 is the 16 fixed lines plus 3 stops, so the second divisional starts at index 19. The
        // literal has to change along with either number.
        const QStringList s = got.mid((i - 1) * 19, 19);
        // The shortcut is the character code of the name: W is 87 and X is 88.
        const QStringList head = {"[Divisional00" + QString::number(i) + "]", i == 1 ? "Name = W" : "Name = X",
                                  "Comments =", i == 1 ? "ShortcutKey = 87" : "ShortcutKey = 88", "NumberOfStops =3"};
        const QStringList tail = {"NumberOfCouplers = ",
                                  "Coupler001 = 1  ",
                                  "NumberOfTremulants = 0 ",
                                  "DispLabelColour = Black",
                                  "DispLabelFontSize = Large",
                                  "Displayed = Y",
                                  "DispImageNum = 1",
                                  "DispButtonRow = 0",
                                  "DispButtonCol =" + QString::number(i),
                                  "MIDIProgramChangeNumber = " + QString::number(i),
                                  "DispKeyLabelOnLeft = N "};
        // The random stop lines sit at indexes 5 to 7, so the fixed text is compared in two parts
        // around them.
        EXPECT_EQ(s.mid(0, 5), head);
        expect_stop_lines(s.mid(5, 3), 3);
        EXPECT_EQ(s.mid(8), tail);
    }
}

TEST_F(Divisionals, EachDivisionGetsItsBaseKeysAndCouplers)
{
    struct row {
        const char* what; int row; int recit_manual; const char* first; const char* name; const char* shortcut;
        const char* couplers; const char* program; const char* last;
    };
    const row rows[] = {
        {"pedal", 0, 3, "[Divisional001]", "Name = W", "ShortcutKey = 87", "NumberOfCouplers = ", "MIDIProgramChangeNumber = 1", "Name = ."},
        {"grand orgue", 1, 3, "[Divisional011]", "Name = Q", "ShortcutKey = 81", "NumberOfCouplers = 5", "MIDIProgramChangeNumber = 11", "Name = K"},
        {"positif", 2, 3, "[Divisional021]", "Name = A", "ShortcutKey = 65", "NumberOfCouplers = 4", "MIDIProgramChangeNumber = 21", "Name = I"},
        {"recit", 3, 3, "[Divisional031]", "Name = 1", "ShortcutKey = 49", "NumberOfCouplers = 2", "MIDIProgramChangeNumber = 31", "Name = 8"},
        {"recit, no positif", 2, 2, "[Divisional031]", "Name = A", "ShortcutKey = 65", "NumberOfCouplers = 2", "MIDIProgramChangeNumber = 31", "Name = I"},
    };
    for (const auto& r : rows) {
        // The writer appends, so the exact size check below needs an empty buffer for each table
        // row. The reset also drops the counters, which is why recit_manual is set again after it.
        reset_organ();
        // Three different counts show which division the writer took its couplers from. The pedal
        // gets none, and its line is expected to end after the equals sign.
        organ().divisions[grand_orgue].coupler_count = 5;
        organ().divisions[positif].coupler_count = 4;
        organ().divisions[recit].coupler_count = 2;
        organ().counters.recit_manual = r.recit_manual;
        write_divisionals(r.row, 8, 0);
        const QStringList got = lines_of(div_list);
        ASSERT_EQ(got.size(), 8 * divisional_fixed_lines) << r.what;
        EXPECT_EQ(got.at(0), r.first) << r.what;
        EXPECT_EQ(got.at(1), r.name) << r.what;
        EXPECT_EQ(got.at(3), r.shortcut) << r.what;
        EXPECT_EQ(got.at(4), "NumberOfStops =0") << r.what;
        // With no selected stops there are no stop lines, so a divisional's fixed lines keep
        // constant indexes: 5 is the couplers, 12 the button row, 13 the button column and 14 the
        // program number.
        EXPECT_EQ(got.at(5), r.couplers) << r.what;
        EXPECT_EQ(got.at(12), "DispButtonRow = " + QString::number(r.row)) << r.what;
        EXPECT_EQ(got.at(14), r.program) << r.what;
        // The eighth divisional starts at 7 * 16 = 112, so its name is at index 113 and its button
        // column at 125.
        EXPECT_EQ(got.at(7 * divisional_fixed_lines + 1), r.last) << r.what;
        EXPECT_EQ(got.at(7 * divisional_fixed_lines + 13), "DispButtonCol =8") << r.what;
    }
}

// Row 0 must not match an unset recit manual. If unset were read as 0, the pedal would be written
// as [Divisional031] with the recit's 2 couplers.
TEST_F(Divisionals, PedalStaysThePedalBeforeAnyRecitManualIsSet)
{
    organ().counters.recit_manual = std::nullopt;
    organ().divisions[recit].coupler_count = 2;
    write_divisionals(0, 1, 0);
    const QStringList got = lines_of(div_list);
    EXPECT_EQ(got.value(0), "[Divisional001]");
    EXPECT_EQ(got.value(5), "NumberOfCouplers = ");
}

TEST_F(Divisionals, NoCountAddsNothingAndUnsetSelectedWritesNoStops)
{
    // This line has to survive the calls below, which shows that the writer adds to the buffer
    // without clearing it.
    organ().buffer(div_list).append("pedal divisionals");
    write_divisionals(1, 0, 4);
    write_divisionals(2, std::nullopt, 4);
    EXPECT_EQ(joined(lines_of(div_list)), joined(QStringList({"pedal divisionals"})));

    // An unset stop count still produces the divisional, with nothing after "NumberOfStops =". A
    // count of 0 prints the digit, as the table test expects.
    write_divisionals(1, 1, std::nullopt);
    const QStringList got = lines_of(div_list);
    ASSERT_EQ(got.size(), 1 + divisional_fixed_lines);
    // The line already in the buffer shifts the indexes by one: NumberOfStops is at 5 here, not at
    // 4.
    EXPECT_EQ(got.at(5), "NumberOfStops =");
    EXPECT_EQ(got.at(6), "NumberOfCouplers = ");
}

TEST_F(Divisionals, StopsAreDrawnOnAndOffAtRandom)
{
    write_divisionals(1, 8, 40);
    // The three digits in the pattern keep NumberOfStops and the other fixed lines out, leaving 8
    // * 40 = 320 stop lines.
    const QStringList stops = lines_of(div_list).filter(QRegularExpression("^Stop\\d{3}="));
    ASSERT_EQ(stops.size(), 8 * 40);
    for (int i = 0; i < 8; ++i)
        expect_stop_lines(stops.mid(i * 40, 40), 40);
    // Off stops are the ones with a minus. Neither none nor all of the 320 may be off, or the sign
    // would not be varying.
    const auto off = stops.filter(QRegularExpression("=-")).size();
    EXPECT_GT(off, 0);
    EXPECT_LT(off, stops.size());

    // The same seed gives the same states.
    const QStringList first = lines_of(div_list);
    // Without the clear, the second run would be appended to the first and the comparison would
    // fail whatever the seed.
    organ().buffer(div_list).clear();
    seed_random(7);
    write_divisionals(1, 8, 40);
    EXPECT_EQ(joined(lines_of(div_list)), joined(first));
}

// Gives the tests a way to cut one general out of the buffer, since the number of lines in a
// general changes with the stops.
class Generals : public testing::OrganFixture {
protected:
    // The lines of general i (1-based), each general ending with its " " line.
    static QStringList general(int i)
    {
        // Drops the three title lines, so that index 0 is the first line of general 1.
        const QStringList all = lines_of(General_list).mid(3);
        int start = 0;
        // The search matches whole lines equal to a single space, so spaces inside other lines
        // don't count. Each pass moves start just past one terminator; i must not exceed the
        // number of generals written.
        for (int g = 1; g < i; ++g)
            start = static_cast<int>(all.indexOf(" ", start)) + 1;
        const int end = static_cast<int>(all.indexOf(" ", start));
        return all.mid(start, end - start + 1);
    }
};

// StopManual and StopNumber lines are indexed 1 to 6 across the whole organ, while the stop number
// after the equals sign restarts at 1 in each division. The recit's single stop is thus entry 006
// with manual 003 and number 001. The positif has no stops but keeps its "; Manual2" line.
TEST_F(Generals, GeneralGoldenWithStopsNumberedAcrossDivisions)
{
    organ().divisions[pedal_division].selected_stop_count = 2;
    organ().divisions[grand_orgue].selected_stop_count = 3;
    organ().divisions[recit].selected_stop_count = 1;
    // Kept equal to the sum of the selected stops, 2 + 3 + 1, to agree with the expected
    // NumberOfStops=6.
    organ().counters.total_stops = 6;
    organ().main.generals_count = 3;
    write_generals();

    EXPECT_EQ(joined(lines_of(General_list).mid(0, 3)), joined({sep, "; 3 GENERALS", sep}));
    const QStringList want = {"[general001]",
                              "Name=GC01",
                              "Comments=",
                              "ShortcutKey=",
                              "NumberOfStops=6",
                              "; pedal",
                              "StopManual001=000",
                              "StopNumber001=-001",
                              "StopManual002=000",
                              "StopNumber002=-002",
                              "; Manual1",
                              "StopManual003=001",
                              "StopNumber003=-001",
                              "StopManual004=001",
                              "StopNumber004=-002",
                              "StopManual005=001",
                              "StopNumber005=-003",
                              "; Manual2",
                              "; Manual3",
                              "StopManual006=003",
                              "StopNumber006=-001",
                              "NumberOfCouplers=0",
                              "CouplerManual001=000",
                              "CouplerNumber001=-001",
                              "NumberOfTremulants=0",
                              "NumberOfDivisionalCouplers=0",
                              "DispLabelColour=black",
                              "DispLabelFontSize=Large",
                              "Displayed=Y",
                              "DispImageNum=1",
                              "DispButtonRow=100",
                              "DispButtonCol=1",
                              "MIDIProgramChangeNumber=99",
                              "DispKeyLabelOnLeft=Y",
                              " "};
    EXPECT_EQ(joined(general(1)), joined(want));
    // The title takes 3 lines and a general with these stops 35, so three generals make 108.
    EXPECT_EQ(lines_of(General_list).size(), 3 + 3 * want.size());
    EXPECT_TRUE(general(2).contains("StopNumber003=001"));  // Tutti draws every stop on
    EXPECT_TRUE(general(3).contains("StopNumber006=-001"));
}

// The last general is Raz and the one before it Tutti; a single general is Raz. Buttons run ten to
// a row from row 100 and programs start at 99: general 28 is at row 102, column 8, program 98 + 28
// = 126. General 30 reaches 128, the highest program number in MIDI's count from 1.
TEST_F(Generals, NamesColoursAndPlacesForOneTwoAndThirty)
{
    struct row { int n; int i; const char* name; const char* sign_line; const char* colour; const char* button_row; const char* button_col; const char* program; };
    const row rows[] = {
        {1, 1, "name=Raz", "StopNumber001=-001", "DispLabelColour=green", "DispButtonRow=100", "DispButtonCol=1", "MIDIProgramChangeNumber=99"},
        {2, 1, "name=Tutti", "StopNumber001=001", "DispLabelColour=red", "DispButtonRow=100", "DispButtonCol=1", "MIDIProgramChangeNumber=99"},
        {2, 2, "name=Raz", "StopNumber001=-001", "DispLabelColour=green", "DispButtonRow=100", "DispButtonCol=2", "MIDIProgramChangeNumber=100"},
        {30, 1, "Name=GC01", "StopNumber001=-001", "DispLabelColour=black", "DispButtonRow=100", "DispButtonCol=1", "MIDIProgramChangeNumber=99"},
        {30, 11, "Name=GC11", "StopNumber001=-001", "DispLabelColour=black", "DispButtonRow=101", "DispButtonCol=1", "MIDIProgramChangeNumber=109"},
        {30, 28, "Name=GC28", "StopNumber001=-001", "DispLabelColour=black", "DispButtonRow=102", "DispButtonCol=8", "MIDIProgramChangeNumber=126"},
        {30, 29, "name=Tutti", "StopNumber001=001", "DispLabelColour=red", "DispButtonRow=102", "DispButtonCol=9", "MIDIProgramChangeNumber=127"},
        {30, 30, "name=Raz", "StopNumber001=-001", "DispLabelColour=green", "DispButtonRow=102", "DispButtonCol=10", "MIDIProgramChangeNumber=128"},
    };
    for (const auto& r : rows) {
        reset_organ();
        // One stop on the positif is enough to see the sign, and it makes the manual 002 in each
        // general.
        organ().divisions[positif].selected_stop_count = 1;
        organ().counters.total_stops = 1;
        organ().main.generals_count = r.n;
        write_generals();
        const QStringList g = general(r.i);
        const QString at = QStringLiteral("n=%1 i=%2").arg(r.n).arg(r.i);
        EXPECT_EQ(g.value(0), "[general" + three_digits(r.i) + "]") << at.toStdString();
        EXPECT_EQ(g.value(1), r.name) << at.toStdString();
        EXPECT_TRUE(g.contains("StopManual001=002")) << at.toStdString();
        EXPECT_TRUE(g.contains(r.sign_line)) << at.toStdString();
        EXPECT_TRUE(g.contains(r.colour)) << at.toStdString();
        EXPECT_TRUE(g.contains(r.button_row)) << at.toStdString();
        // The list's contains compares whole lines, so DispButtonCol=1 is not satisfied by
        // DispButtonCol=10.
        EXPECT_TRUE(g.contains(r.button_col)) << at.toStdString();
        EXPECT_TRUE(g.contains(r.program)) << at.toStdString();
        // Counts the section headers in the whole buffer, so a general too many or too few fails
        // even when the one examined is right.
        EXPECT_EQ(lines_of(General_list).filter(QRegularExpression("^\\[general\\d{3}\\]$")).size(), r.n);
    }
}

TEST_F(Generals, ReplacesEarlierContent)
{
    organ().buffer(General_list).append("old general");
    organ().main.generals_count = 1;
    write_generals();
    EXPECT_FALSE(lines_of(General_list).contains("old general"));
    // With the separator as first line, nothing is left in front of the new title.
    EXPECT_EQ(lines_of(General_list).first(), sep);
}

}  // namespace
}  // namespace talverne
