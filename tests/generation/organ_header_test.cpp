/*
 * Builds the organ's header section and compares its lines, once as a whole and then singly for
 * small changes to the description. Each test fills the global organ(), then build_header runs the
 * two counting passes and the writer and reads the text back from the Organ_list buffer. The tests
 * pick lines by position, so a line added to or dropped from the header shifts the indexes below
 * it.
 */
#include "generation/drawstop_placement.h"
#include "generation/organ_description.h"
#include "generation/organ_header.h"
#include "support/buffer_lines.h"
#include "support/fakes.h"
#include "support/organ_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace talverne {
namespace {

// Pins the year, because the header carries the build date and the golden text would otherwise
// change with the calendar. A test that wants another year installs a new fake clock over this
// one.
class OrganHeader : public testing::OrganFixture {
protected:
    void SetUp() override
    {
        OrganFixture::SetUp();
        testing::install_fake_clock().year = 2026;
    }
};

// The header as the build makes it.
QStringList build_header()
{
    // The counting passes go before the writer, since the header lines for labels and for drawstop
    // columns and rows carry totals that must be up to date when they are written.
    count_labels();
    count_grid_layout();
    write_organ_section();
    return testing::lines_of(Organ_list);
}

// The cell's own number is its first string and the path is the same for each; the tests need no
// more than a cell that is not empty.
void place(int cell) { organ().layout_cells[cell] = {QString::number(cell), QStringLiteral("Pedal/x")}; }

TEST_F(OrganHeader, GoldenForPedalGreatWithTremulantAndLabel)
{
    auto& o = organ();
    // 2 is a ticked box, 0 an unticked one. The two ticked divisions and the one tremulant in use
    // give NumberOfWindchestGroups 2 + 1 = 3; the same two divisions and the free label below give
    // NumberOfLabels 2 + 1 = 3.
    o.main.division_boxes = {2, 2, 0, 0};
    o.main.has_pedals = 1;
    o.main.manual_count = 1;
    o.main.generals_count = 12;
    o.main.screen_size_horiz = QStringLiteral("medium large");
    o.main.screen_size_vert = QStringLiteral("medium");
    // Both this flag and the count below are needed: the windchest groups follow the flag, while
    // NumberOfTremulants follows the count.
    o.divisions[grand_orgue].tremulants[1].tremulant_in_use = true;
    o.divisions[grand_orgue].tremulant_count = 1;
    o.divisions[pedal_division].selected_stop_count = 3;
    o.divisions[grand_orgue].selected_stop_count = 5;
    o.console.enclosure_count = 2;
    o.console.organ_volume = 80;
    o.console.free_labels[0].label_text = QStringLiteral("Hello");
    for (int cell : {5, 47, 93})
        place(cell);
    // If the build added to this value, NumberOfLabels would read 9 instead of 3.
    o.counters.label_count = 6;  // left by an earlier build

    const QStringList expected = {
        "[ORGAN]",
        "HauptwerkOrganFileFormatVersion = 1.21",
        "ChurchName=Dravel virtual church",
        "ChurchAddress=Castelnor",
        "OrganBuilder=Dravel anselme",
        "OrganBuildDate = 2026",
        "OrganComments=normalTuning",
        QString::fromUtf8("RecordingDetails=stéréo"),
        "InfoFilename= https://talverne.example.org/",
        "NumberOfManuals = 1",
        "HasPedals = Y",
        "NumberOfGenerals = 12",
        "NumberOfEnclosures =  2",
        "NumberOfTremulants = 1",
        "NumberOfWindchestGroups = 3",
        "NumberOfReversiblePistons = 0",
        "NumberOfLabels = 3",
        "NumberOfDivisionalCouplers = 0",
        " ******* Console ********",
        "DispDrawstopBackgroundImageNum = 25",
        "DispConsoleBackgroundImageNum = 24",
        "DispKeyHorizBackgroundImageNum = 25",
        "DispKeyVertBackgroundImageNum = 24",
        "DispDrawstopInsetBackgroundImageNum = 5",
        "DispScreenSizeHoriz =  medium large",
        "DispScreenSizeVert = medium",
        "DispControlLabelFont = Arial",
        "DispShortcutKeyLabelFont = Arial",
        "DispShortcutKeyLabelColour = Yellow",
        "DispGroupLabelFont=Times New Roman",
        " ******* Drawstops dans jambages droit et gauche ********",
        "DispDrawstopCols = 2",
        "DispDrawstopRows = 2",
        "DispDrawstopColsOffset = n",
        "DispDrawstopOuterColOffsetUp = Y",
        " ******* Boutons  ********",
        "DispExtraButtonRows = 2",
        "DispPairDrawstopCols = N",
        " ******* drawstops au dessus des calviers ********",
        "DispExtraDrawstopRows = 1",
        "DispExtraDrawstopCols = 1",
        "DispExtraDrawstopRowsAboveExtraButtonRows=Y",
        "DispTrimAboveExtraRows = Y",
        " ******* Boutons Divisionals ********",
        "DispButtonCols =10 ",
        "DispButtonsAboveManuals = N",
        "DispTrimAboveManuals = Y",
        "DispTrimBelowManuals = N",
        "DispExtraPedalButtonRow = Y",
        "DispExtraPedalButtonRowOffset = N",
        "DispExtraPedalButtonRowOffsetRight = Y",
        " ******* Divers ********",
        "DivisionalsStoreTremulants = N",
        "DivisionalsStoreIntermanualCouplers = N",
        "DivisionalsStoreIntramanualCouplers = N",
        "GeneralsStoreDivisionalCouplers = N",
        "CombinationsStoreNonDisplayedDrawstops = N",
        "NumberOfFrameGenerals = 0",
        "HighestSampleFormat = Stereo",
        "AmplitudeLevel = 80",
    };
    EXPECT_EQ(build_header(), expected);
    // 3 pedal stops + 5 Great stops. label_count is back at 0 after the build, so nothing is left
    // for the next one to add to.
    EXPECT_EQ(o.counters.total_stops, 8);
    EXPECT_EQ(o.counters.label_count, 0);
}

// A value that was not set leaves nothing after the equals sign, while a counted total still
// prints 0. The emptied wood box shows in the DispDrawstopBackgroundImageNum line.
TEST_F(OrganHeader, UnsetValuesLeaveTheirKeysAlone)
{
    // As at start-up: nothing ticked, no screen size, one wood box emptied.
    organ().console.wood_numbers[0].clear();
    const QStringList lines = build_header();
    // This has to be an ASSERT: with a shorter list the indexes below would run past its end.
    ASSERT_EQ(lines.size(), 60);
    EXPECT_EQ(lines[9], "NumberOfManuals = ");
    EXPECT_EQ(lines[10], "HasPedals = N");
    EXPECT_EQ(lines[11], "NumberOfGenerals = ");
    EXPECT_EQ(lines[12], "NumberOfEnclosures =  ");
    EXPECT_EQ(lines[13], "NumberOfTremulants = 0");
    EXPECT_EQ(lines[14], "NumberOfWindchestGroups = 0");
    EXPECT_EQ(lines[16], "NumberOfLabels = 0");
    EXPECT_EQ(lines[19], "DispDrawstopBackgroundImageNum = ");
    EXPECT_EQ(lines[24], "DispScreenSizeHoriz =  ");
    EXPECT_EQ(lines[25], "DispScreenSizeVert = ");
    EXPECT_EQ(lines[31], "DispDrawstopCols = 0");
    EXPECT_EQ(lines[36], "DispExtraButtonRows = 1");
    EXPECT_EQ(lines[59], "AmplitudeLevel = ");
    EXPECT_EQ(organ().counters.total_stops, 0);
}

// One line of the header for a few organ descriptions.
struct header_case {
    const char* what;
    std::function<void(organ_description&)> describe;
    int line;  // 1-based, as the section is laid out
    const char* expected;
};

void tick(organ_description& o, std::initializer_list<int> divisions)
{
    for (int d : divisions)
        o.main.division_boxes[d] = 2;
}

TEST_F(OrganHeader, CountLinesFollowTheDescription)
{
    // Windchest groups are one per ticked division, plus one if that division has a tremulant in
    // use, however many it has: four divisions, three of them with both tremulants on, give 4 + 3
    // = 7, not 10. Button rows are generals / 10 + 1 in whole numbers: 9 gives 1, 10 gives 2, 29
    // gives 3, 30 gives 4. A zero that was set is written as 0, unlike an unset value.
    const header_case cases[] = {
        {"pedal and Great with its second tremulant",
         [](auto& o) {
             tick(o, {pedal_division, grand_orgue});
             o.divisions[grand_orgue].tremulants[1].tremulant_in_use = true;
         },
         15, "NumberOfWindchestGroups = 3"},
        {"a tremulant of a division not built adds no group",
         [](auto& o) {
             tick(o, {grand_orgue});
             o.divisions[recit].tremulants[0].tremulant_in_use = true;
         },
         15, "NumberOfWindchestGroups = 1"},
        {"all four, every tremulant",
         [](auto& o) {
             tick(o, {pedal_division, grand_orgue, positif, recit});
             for (int d = grand_orgue; d <= recit; ++d)
                 o.divisions[d].tremulants = {{{"a", true, {}}, {"b", true, {}}}};
         },
         15, "NumberOfWindchestGroups = 7"},
        {"tremulants summed over the manuals",
         [](auto& o) {
             o.divisions[grand_orgue].tremulant_count = 2;
             o.divisions[recit].tremulant_count = 1;
         },
         14, "NumberOfTremulants = 3"},
        {"labels: two divisions and free labels 0 and 2",
         [](auto& o) {
             tick(o, {pedal_division, grand_orgue});
             o.console.free_labels[0].label_text = "A";
             o.console.free_labels[2].label_text = "C";
         },
         17, "NumberOfLabels = 4"},
        {"a label of blanks counts", [](auto& o) { o.console.free_labels[3].label_text = " "; }, 17,
         "NumberOfLabels = 1"},
        {"a box just being ticked counts", [](auto& o) { o.main.division_boxes[recit] = 1; }, 17,
         "NumberOfLabels = 1"},
        {"no pedal", [](auto& o) { tick(o, {grand_orgue}); }, 11, "HasPedals = N"},
        {"no enclosure", [](auto& o) { o.console.enclosure_count = 0; }, 13, "NumberOfEnclosures =  0"},
        {"0 generals", [](auto& o) { o.main.generals_count = 0; }, 37, "DispExtraButtonRows = 1"},
        {"9 generals", [](auto& o) { o.main.generals_count = 9; }, 37, "DispExtraButtonRows = 1"},
        {"10 generals", [](auto& o) { o.main.generals_count = 10; }, 37, "DispExtraButtonRows = 2"},
        {"29 generals", [](auto& o) { o.main.generals_count = 29; }, 37, "DispExtraButtonRows = 3"},
        {"30 generals", [](auto& o) { o.main.generals_count = 30; }, 37, "DispExtraButtonRows = 4"},
        {"0 generals written as 0", [](auto& o) { o.main.generals_count = 0; }, 12, "NumberOfGenerals = 0"},
    };
    for (const auto& c : cases) {
        // The cases share the global organ; without the reset, the ticks and tremulants of one
        // would count in the next.
        reset_organ();
        c.describe(organ());
        const QStringList lines = build_header();
        ASSERT_EQ(lines.size(), 60) << c.what;
        EXPECT_EQ(lines[c.line - 1], QString::fromUtf8(c.expected)) << c.what;
    }
}

TEST_F(OrganHeader, YearComesFromTheClock)
{
    testing::install_fake_clock().year = 2031;
    EXPECT_EQ(build_header().at(5), "OrganBuildDate = 2031");
}

TEST_F(OrganHeader, RebuildReplacesEditedLines)
{
    build_header();
    organ().buffer(Organ_list).replace(0, QStringLiteral("[EDITED]"));
    const QStringList lines = build_header();
    EXPECT_EQ(lines.size(), 60);
    EXPECT_EQ(lines[0], "[ORGAN]");
}

}  // namespace
}  // namespace talverne
