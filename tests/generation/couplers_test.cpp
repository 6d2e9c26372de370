/*
 * Checks the coupler text written from the ticked coupler boxes. Most tests tick slots in the
 * shared organ description, run write_couplers and read Couplers_list back by position, which
 * works because the title and the sections have fixed lengths. The result also depends on state
 * outside the slots: the manual number of the Récit, the grid cells, and the last placed column
 * and row, which serve a box that has no cell of its own. Messages about such boxes are read from
 * the fixture's log.
 */
#include "generation/couplers.h"
#include "generation/organ_description.h"
#include "support/buffer_lines.h"
#include "support/organ_fixture.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace talverne {
namespace {

using testing::joined;
using testing::lines_of;
using testing::sep;

constexpr int title_lines = 3;
// Matches the 22 lines of the golden section below. Line k of section n is read at 3 + 22 * n + k,
// so a line added to or taken from a section must change this number too, or the positional checks
// read the wrong lines.
constexpr int section_lines = 22;

class Couplers : public testing::OrganFixture {
protected:
    void SetUp() override
    {
        OrganFixture::SetUp();
        // These tests call the coupler writer without a full build, so the number is set by hand.
        // 3 is the Récit's manual when Great and Positif are both there.
        organ().counters.recit_manual = 3;
    }

    static coupler_slot& box(int d, int i) { return organ().divisions[d].coupler_slots[static_cast<size_t>(i)]; }

    // Ticks a box and places it on a grid cell, as the grid window would.
    static void tick_placed(int d, int i, int cell)
    {
        // The link is made on both sides: the slot holds the cell's number, and the cell holds its
        // own number as marker beside a label. A slot changed alone would not describe a placed
        // coupler.
        box(d, i).coupler_selected = true;
        box(d, i).grid_cell = QString::number(cell);
        organ().layout_cells[static_cast<size_t>(cell)] = {QString::number(cell), QStringLiteral("label")};
    }

    // Line `line` (0-based) of the n-th section written.
    static QString section_line(int n, int line) { return organ().buffer(Couplers_list).read(title_lines + n * section_lines + line); }
};

TEST_F(Couplers, NothingTickedGivesTheTitleOnly)
{
    // This line must be gone afterwards: the writer replaces the buffer even when no box is
    // ticked.
    organ().buffer(Couplers_list).append("from an earlier build");
    write_couplers();
    EXPECT_EQ(joined(lines_of(Couplers_list)), joined({sep, "; Coupler Sections.", sep}));
}

TEST_F(Couplers, SectionGolden)
{
    // The last three arguments are destination manual, row and column, in that order, while the
    // text gives the column first: 2, 1 becomes column 1, row 2. Trailing blanks, as after some of
    // the N values, are part of the expected text.
    write_coupler_section(QStringLiteral("Swell to Great 8'"), 11, QStringLiteral("0"), QStringLiteral("N"), 3, 2, 1);
    const QStringList want = {"[Coupler011]",
                              "name = Swell to Great 8'",
                              "Comments=",
                              "ShortcutKey=",
                              "UnisonOff = N",
                              "DestinationManual = 3",
                              "DestinationKeyshift = 0",
                              "CoupleToSubsequentUnisonIntermanualCouplers=N",
                              "CoupleToSubsequentUpwardIntermanualCouplers=N",
                              "CoupleToSubsequentDownwardIntermanualCouplers=N",
                              "CoupleToSubsequentUpwardIntramanualCouplers=N ",
                              "CoupleToSubsequentDownwardIntramanualCouplers=N ",
                              "StopControlMIDIKeyNumber=",
                              "DispDrawstopCol = 1",
                              "DispDrawstopRow = 2",
                              "DispLabelColour=blue",
                              "DispLabelFontSize = Normal ",
                              "Displayed = Y",
                              "DispImageNum = 1",
                              "DefaultToEngaged = N",
                              "DisplayInInvertedState = N ",
                              "DispKeyLabelOnLeft = Y"};
    EXPECT_EQ(joined(lines_of(Couplers_list)), joined(want));
}

TEST_F(Couplers, UnsetValuesLeaveKeysBare)
{
    // An unset value writes nothing after the equals sign, not a zero; the key and its blank
    // remain.
    write_coupler_section(QStringLiteral("x"), 1, QStringLiteral("0"), QStringLiteral("N"), std::nullopt,
                          std::nullopt, std::nullopt);
    const QStringList got = lines_of(Couplers_list);
    EXPECT_EQ(got.at(5), "DestinationManual = ");
    EXPECT_EQ(got.at(13), "DispDrawstopCol = ");
    EXPECT_EQ(got.at(14), "DispDrawstopRow = ");
}

TEST_F(Couplers, EveryBoxTickedWritesEveryCouplerInTableOrder)
{
    // Spelled out here and not taken from coupler_table(), so that a changed table fails the test.
    // Each division's numbers start at 10 * d + 1, that is 1, 11, 21 and 31, and a box's place
    // within the division gives the order.
    struct row { int d; int box; const char* number; const char* name; const char* unison; const char* dest; const char* shift; };
    const row rows[] = {
        {0, 0, "[Coupler001]", "Swell to Pedal 8'", "N", "3", "0"},
        {0, 1, "[Coupler002]", "Manual1 to Pedal 8'", "N", "1", "0"},
        {0, 2, "[Coupler003]", "Positiv to Pedal 8'", "N", "2", "0"},
        {1, 0, "[Coupler011]", "Positiv to Great 8'", "N", "2", "0"},
        {1, 1, "[Coupler012]", "Swell to Great 8'", "N", "3", "0"},
        {1, 2, "[Coupler013]", "Great to great 4'", "N", "1", "+12"},
        {1, 3, "[Coupler014]", "Positiv to Great 16'", "N", "2", "-12"},
        {1, 4, "[Coupler015]", "Swell to Great 16'", "N", "3", "-12"},
        {1, 5, "[Coupler016]", "Great to great 16'", "N", "1", "-12"},
        {1, 6, "[Coupler017]", "Positiv to Great 4'", "N", "2", "+12"},
        {1, 7, "[Coupler018]", "Swell to Great 4'", "N", "3", "+12"},
        {2, 0, "[Coupler021]", "Positiv to Positiv 4'", "N", "2", "+12"},
        {2, 1, "[Coupler022]", "Positiv Unison Off", "Y", "2", "0"},
        {2, 2, "[Coupler023]", "Positiv to Positiv 16'", "N", "2", "-12"},
        {2, 3, "[Coupler024]", "Swell to Positiv 8'", "N", "3", "0"},
        {3, 0, "[Coupler031]", "Swell to Swell 4'", "N", "3", "+12"},
        {3, 1, "[Coupler032]", "Swell Unison Off'", "Y", "3", "0"},
        {3, 2, "[Coupler033]", "Swell to Swell 16'", "N", "3", "-12"},
    };
    for (const auto& r : rows)
        box(r.d, r.box).coupler_selected = true;
    // The boxes are ticked without a cell, so the sections fall back on this preset place.
    organ().counters.placed_col = 1;
    organ().counters.placed_row = 1;
    write_couplers();

    // Fatal, because the loop below reads by position: 3 + 18 * 22 = 399 lines must be there
    // first.
    ASSERT_EQ(organ().buffer(Couplers_list).count(), title_lines + 18 * section_lines);
    int n = 0;
    for (const auto& r : rows) {
        EXPECT_EQ(section_line(n, 0), r.number);
        EXPECT_EQ(section_line(n, 1), QStringLiteral("name = ") + r.name);
        EXPECT_EQ(section_line(n, 4), QStringLiteral("UnisonOff = ") + r.unison);
        EXPECT_EQ(section_line(n, 5), QStringLiteral("DestinationManual = ") + r.dest);
        EXPECT_EQ(section_line(n, 6), QStringLiteral("DestinationKeyshift = ") + r.shift);
        ++n;
    }
}

TEST_F(Couplers, SwellDestinationsFollowRecitManual)
{
    organ().counters.recit_manual = 2;  // no Positif
    // With each box of the table ticked, the n-th section belongs to the n-th table row, and the
    // loop below can walk both together.
    for (const coupler_row& r : coupler_table())
        box(r.division, r.box).coupler_selected = true;
    write_couplers();
    int n = 0;
    for (const coupler_row& r : coupler_table()) {
        const bool swell_first = QString::fromUtf8(r.name).startsWith("Swell");
        // The index advances for each row, also for those whose destination is not checked; moved
        // inside the condition, it would fall behind the table.
        const QString dest = section_line(n++, 5);
        if (swell_first)
            EXPECT_EQ(dest, "DestinationManual = 2") << r.name;
    }
    EXPECT_EQ(section_line(0, 5), "DestinationManual = 2");  // "Swell to Pedal 8'"
}

TEST_F(Couplers, NumbersAreDenseWithinEachBlock)
{
    // Boxes 1 and 5 become 011 and 012, not 012 and 016: numbers count the ticked boxes of a
    // division and do not follow the box index. The Récit starts again at 031 whatever came
    // before. Sharing cell 0 does no harm, as only numbers and names are read here.
    tick_placed(grand_orgue, 1, 0);
    tick_placed(grand_orgue, 5, 0);
    tick_placed(recit, 2, 0);
    write_couplers();
    ASSERT_EQ(organ().buffer(Couplers_list).count(), title_lines + 3 * section_lines);
    EXPECT_EQ(section_line(0, 0), "[Coupler011]");
    EXPECT_EQ(section_line(0, 1), "name = Swell to Great 8'");
    EXPECT_EQ(section_line(1, 0), "[Coupler012]");
    EXPECT_EQ(section_line(1, 1), "name = Great to great 16'");
    EXPECT_EQ(section_line(2, 0), "[Coupler031]");
}

TEST_F(Couplers, TickedBoxIsWrittenWhateverTheDivisionBoxes)
{
    // With the four division boxes at 0, the coupler's own tick alone decides whether it is
    // written.
    organ().main.division_boxes = {0, 0, 0, 0};
    tick_placed(positif, 3, 0);
    write_couplers();
    EXPECT_EQ(section_line(0, 0), "[Coupler021]");
    EXPECT_EQ(section_line(0, 1), "name = Swell to Positiv 8'");
}

TEST_F(Couplers, EachBoxIsPlacedFromItsOwnCell)
{
    // Cell 5 gives column 1, row 1 and cell 47 gives column 2, row 2. The second section must not
    // keep the place found for the first, and the empty log shows that both cells were found.
    tick_placed(pedal_division, 0, 5);
    tick_placed(grand_orgue, 3, 47);
    write_couplers();
    EXPECT_EQ(section_line(0, 13), "DispDrawstopCol = 1");
    EXPECT_EQ(section_line(0, 14), "DispDrawstopRow = 1");
    EXPECT_EQ(section_line(1, 13), "DispDrawstopCol = 2");
    EXPECT_EQ(section_line(1, 14), "DispDrawstopRow = 2");
    EXPECT_TRUE(log->messages.empty());
}

TEST_F(Couplers, UnplacedBoxIsReportedAndTakesThePreviousPlace)
{
    // Stands for the place left by an earlier control. The box below is ticked but has no cell: it
    // is reported by its coupler name, yet its section is still written, at column 3, row 4.
    organ().counters.placed_col = 3;
    organ().counters.placed_row = 4;
    box(grand_orgue, 1).coupler_selected = true;
    write_couplers();
    EXPECT_EQ(joined(log->texts()), joined(QStringList{QString::fromUtf8("Swell to Great 8' n'a pas été placé sur la grille")}));
    EXPECT_EQ(section_line(0, 13), "DispDrawstopCol = 3");
    EXPECT_EQ(section_line(0, 14), "DispDrawstopRow = 4");
}

}  // namespace
}  // namespace talverne
