/*
 * Checks a whole build of the organ's text: the tests fill the shared organ description, run
 * build_odf and read back the buffers and counters it leaves. The number of wind-chest groups is
 * compared in the section text, in the counter and in the header line, because these have to
 * agree. Several tests build more than once without a reset in between, to show what a build
 * refills, what it computes again and what it leaves alone. The organ and the hooks are global, so
 * a test's changes last until the fixture or an explicit reset undoes them.
 */
#include "generation/build_driver.h"
#include "generation/organ_description.h"
#include "support/buffer_lines.h"
#include "support/fakes.h"
#include "support/organ_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace talverne {
namespace {

using testing::lines_of;

class BuildDriver : public testing::OrganFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first and the fake clock is laid over it, so that the text of a
        // build cannot depend on when the test runs.
        OrganFixture::SetUp();
        testing::install_fake_clock();
    }
    void TearDown() override
    {
        // The hook outlives the test body, and one test stores a lambda that holds references to
        // its local variables. Cleared here, it cannot be called by a later build after those
        // variables are gone.
        hooks().show_section_lists = nullptr;
        OrganFixture::TearDown();
    }
};

// Boxes that are not named keep their value, so successive calls add up: Great and Récit first,
// then Positif, leaves three divisions ticked.
void tick(std::initializer_list<int> divisions)
{
    for (int d : divisions)
        organ().main.division_boxes[d] = 2;
}

// Leaves the division's own box alone, which lets a case mark a tremulant in a division that is
// not built.
void use_tremulant(int d, int k) { organ().divisions[d].tremulants[k].tremulant_in_use = true; }

TEST_F(BuildDriver, WindchestGroupGolden)
{
    // Number 12 is padded to 012, and the second argument ends up in the tremulant count. The
    // group takes seven lines, the closing empty one included; the line counts expected further
    // down are multiples of this seven.
    write_windchest_group(12, 1);
    const QStringList expected = {"[WindchestGroup012]", "Comment=Unenclosed wind-chest", "NumberOfEnclosures = 0",
                                  "enclosure001=1",      "NumberOfTremulants = 1",        "Tremulant001 = 1",
                                  ""};
    EXPECT_EQ(lines_of(windchest_list), expected);
}

// Each group's heading and tremulant line, in the order written.
QStringList group_summary()
{
    // Gives two entries per group, a heading and its tremulant count, so half the length of the
    // list is the number of groups.
    QStringList summary;
    for (const QString& line : lines_of(windchest_list))
        if (line.startsWith('[') || line.startsWith("NumberOfTremulants"))
            summary << line;
    return summary;
}

QString header_line(const QString& key)
{
    // Returns the first line with that prefix, or an empty string when there is none, so an absent
    // header line shows up as a failed comparison.
    for (const QString& line : lines_of(Organ_list))
        if (line.startsWith(key))
            return line;
    return QString();
}

struct numbering_case {
    const char* what;
    std::function<void()> describe;
    QStringList groups;  // heading, tremulant count line, per group
};

// A built division gets a group without tremulant, then a second one if either of its tremulants
// is in use; two tremulants still give one extra group. With all four built and tremulants in
// Great and Récit, the groups are pedal 1, Great 2 and 3, Positif 4, Récit 5 and 6.
TEST_F(BuildDriver, NumbersWindchestGroupsAndDeclaresTheSameCount)
{
    const QString t0 = "NumberOfTremulants = 0", t1 = "NumberOfTremulants = 1";
    const numbering_case cases[] = {
        {"nothing built", [] {}, {}},
        {"pedal and Great, no tremulant",
         [] { tick({pedal_division, grand_orgue}); },
         {"[WindchestGroup001]", t0, "[WindchestGroup002]", t0}},
        {"Great with only its second tremulant",
         [] {
             tick({grand_orgue});
             use_tremulant(grand_orgue, 1);
         },
         {"[WindchestGroup001]", t0, "[WindchestGroup002]", t1}},
        {"Récit with both tremulants gets one group with tremulant",
         [] {
             tick({recit});
             use_tremulant(recit, 0);
             use_tremulant(recit, 1);
         },
         {"[WindchestGroup001]", t0, "[WindchestGroup002]", t1}},
        {"all four, Great first tremulant, Récit both",
         [] {
             tick({pedal_division, grand_orgue, positif, recit});
             use_tremulant(grand_orgue, 0);
             use_tremulant(recit, 0);
             use_tremulant(recit, 1);
         },
         {"[WindchestGroup001]", t0, "[WindchestGroup002]", t0, "[WindchestGroup003]", t1, "[WindchestGroup004]", t0,
          "[WindchestGroup005]", t0, "[WindchestGroup006]", t1}},
        {"tremulant of a division not built",
         [] {
             tick({positif});
             use_tremulant(grand_orgue, 0);
         },
         {"[WindchestGroup001]", t0}},
    };
    for (const auto& c : cases) {
        // The describe functions only add ticks and tremulants, so without this reset each case
        // would inherit those of the cases before it.
        reset_organ();
        c.describe();
        build_odf();
        EXPECT_EQ(group_summary(), c.groups) << c.what;
        const int groups = static_cast<int>(c.groups.size()) / 2;
        // Also catches stray lines that the summary filters out: two groups must give exactly 14
        // lines.
        EXPECT_EQ(organ().buffer(windchest_list).count(), 7 * groups) << c.what;
        EXPECT_EQ(organ().counters.windchest_count, groups) << c.what;
        EXPECT_EQ(header_line("NumberOfWindchestGroups"), "NumberOfWindchestGroups = " + QString::number(groups))
            << c.what;
    }
}

TEST_F(BuildDriver, RecitManualFollowsThePositifBox)
{
    tick({grand_orgue, recit});
    build_odf();
    EXPECT_EQ(organ().counters.recit_manual, 2);
    // No reset here: Great and Récit are still ticked, and adding Positif pushes the Récit from
    // manual 2 to manual 3.
    tick({positif});
    build_odf();
    EXPECT_EQ(organ().counters.recit_manual, 3);
}

TEST_F(BuildDriver, RefillsItsOwnBuffersAndKeepsWhatNoWriterTouches)
{
    // Puts a marker line in each buffer. A writer that refills its buffer removes the marker,
    // while an untouched buffer still holds that one line and nothing else.
    for (int b = 0; b < buffer_count; ++b)
        organ().buffer(static_cast<buffer_id>(b)).append("from an earlier build");
    // With no divisionals to write, the buffer must still be cleared; an early return before the
    // clearing would leave the marker in it.
    organ().main.generals_count = 0;
    tick({grand_orgue});  // no tremulant in use, pedal and Positif and Récit left out
    build_odf();

    EXPECT_FALSE(lines_of(windchest_list).contains("from an earlier build"));
    EXPECT_TRUE(lines_of(div_list).isEmpty());  // no divisionals asked for
    EXPECT_FALSE(lines_of(Label_list).contains("from an earlier build"));
    EXPECT_EQ(lines_of(Organ_list).value(0), "[ORGAN]");
    EXPECT_FALSE(lines_of(Enclosure_List).contains("from an earlier build"));
    for (buffer_id kept : {trem_list, General_list, Pedal_list, Manual2_List, Manual3_list, Pedal_Stops_list,
                           Manual2_Stops_list, Manual3_Stops_List})
        EXPECT_EQ(lines_of(kept), QStringList{"from an earlier build"}) << buffer_names[kept];
}

TEST_F(BuildDriver, HeaderComesBeforeTheLabels)
{
    // The stale 7 must reach neither the section number nor the header. One filled label gives
    // [LABEL001], a counter of 1 and NumberOfLabels = 1.
    organ().counters.label_count = 7;  // left by an earlier build
    organ().console.free_labels[1].label_text = "Seul";
    build_odf();
    const QStringList labels = lines_of(Label_list);
    ASSERT_FALSE(labels.isEmpty());
    EXPECT_EQ(labels[0], "[LABEL001]");  // free labels alone: no title
    EXPECT_EQ(organ().counters.label_count, 1);
    EXPECT_EQ(header_line("NumberOfLabels"), "NumberOfLabels = 1");
}

TEST_F(BuildDriver, PlacementAndGridCountsAcrossBuilds)
{
    organ().counters.placed_col = 4;
    organ().counters.placed_row = 2;
    // One occupied cell is enough to raise the extra drawstop rows to 1. Emptying it brings them
    // back to 0 at the next build, so the number is worked out from the grid each time, while the
    // placed column and row pass through a build unchanged.
    organ().layout_cells[93] = {"93", "Man1./bourdon"};
    build_odf();
    EXPECT_EQ(organ().counters.placed_col, 4);
    EXPECT_EQ(organ().counters.placed_row, 2);
    EXPECT_EQ(header_line("DispExtraDrawstopRows"), "DispExtraDrawstopRows = 1");
    organ().layout_cells[93] = {};
    build_odf();
    EXPECT_EQ(header_line("DispExtraDrawstopRows"), "DispExtraDrawstopRows = 0");
}

TEST_F(BuildDriver, BuildingTwiceGivesTheSameBuffers)
{
    tick({pedal_division, grand_orgue, positif, recit});
    use_tremulant(positif, 0);
    use_tremulant(recit, 1);
    organ().console.enclosure_count = 3;
    organ().console.free_labels[0].label_text = "A";
    build_odf();
    const buffer_id owned[] = {Organ_list, windchest_list, Enclosure_List, Label_list, div_list};
    // The lines are copied before the second build refills the same buffers; first[i] belongs to
    // owned[i].
    std::vector<QStringList> first;
    for (buffer_id b : owned)
        first.push_back(lines_of(b));
    build_odf();
    for (size_t i = 0; i < std::size(owned); ++i)
        EXPECT_EQ(lines_of(owned[i]), first[i]) << buffer_names[owned[i]];
}

TEST_F(BuildDriver, EndsByShowingTheOrganSection)
{
    std::vector<int> shown;
    // Stays at -1 if the hook is never called. The count is taken inside the hook, so 7, the lines
    // of the single pedal group, proves that the wind-chests were already written when the viewer
    // was asked to show section 0.
    int windchest_lines_then = -1;
    hooks().show_section_lists = [&](int choice) {
        shown.push_back(choice);
        windchest_lines_then = organ().buffer(windchest_list).count();
    };
    tick({pedal_division});
    build_odf();
    EXPECT_EQ(shown, std::vector<int>{0});
    EXPECT_EQ(windchest_lines_then, 7);
}

TEST_F(BuildDriver, RunsWithoutTheSectionViewer)
{
    // A null hook has to be skipped and not called, since calling an empty std::function throws.
    // The header has its 60 lines all the same.
    hooks().show_section_lists = nullptr;
    build_odf();
    EXPECT_EQ(organ().buffer(Organ_list).count(), 60);
}

}  // namespace
}  // namespace talverne
