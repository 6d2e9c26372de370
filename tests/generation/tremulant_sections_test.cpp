/*
 * Checks the text of the tremulant part, which is built up in the trem_list buffer. The header
 * call empties the buffer and writes three lines; each section call then appends 17 more, so the
 * header has to come first.
 */
#include "generation/organ_description.h"
#include "generation/tremulant_sections.h"
#include "support/buffer_lines.h"
#include "support/organ_fixture.h"

#include <gtest/gtest.h>

namespace talverne {
namespace {

using testing::joined;
using testing::lines_of;
using testing::sep;

class TremulantSections : public testing::OrganFixture {};

TEST_F(TremulantSections, HeaderReplacesEarlierLinesAndSectionGolden)
{
    // A leftover line that the header call must remove; if it stayed, the comparison of the whole
    // buffer would fail.
    organ().buffer(trem_list).append("[Tremulant001] of an earlier build");
    write_tremulant_header();
    // The last four arguments differ from one another, so two swapped rates would show. Key 60,
    // column 4 and row 1 are not passed in.
    write_tremulant_section(QStringLiteral("Tremulant 2"), 6, 140, 10, 6, 8);
    const QStringList want = {sep,
                              " Section TREMULANTS",
                              sep,
                              "[Tremulant006]",
                              "name = Tremulant 2",
                              "Comments =",
                              "Period = 140",
                              "StartRate = 10",
                              "StopRate = 6",
                              "AmpModDepth = 8",
                              "StopControlMIDIKeyNumber = 60",
                              "DispDrawstopCol = 4",
                              "DispDrawstopRow = 1",
                              "DispLabelColour = Black",
                              "DispLabelFontSize = Normal",
                              "Displayed = Y",
                              "DispImageNum = 1",
                              "DefaultToEngaged = N",
                              "DisplayInInvertedState = N",
                              "DispKeyLabelOnLeft = Y"};
    EXPECT_EQ(joined(lines_of(trem_list)), joined(want));
}

TEST_F(TremulantSections, SectionsFollowOneAnotherAndUnsetValuesAreEmpty)
{
    write_tremulant_header();
    write_tremulant_section(QStringLiteral("Tremulant"), 1, 0, 100, 1, 100);
    // An unset number leaves its line in place with nothing after the equals sign, unlike the 0
    // above, which is a real value and prints as "0".
    write_tremulant_section(QString(), 5, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    const QStringList got = lines_of(trem_list);
    // Three header lines and two sections of 17, so the second section starts at index 3 + 17 = 20
    // and its four numbers stand at 23 to 26.
    ASSERT_EQ(got.size(), 3 + 2 * 17);
    EXPECT_EQ(got.at(3), "[Tremulant001]");
    EXPECT_EQ(got.at(6), "Period = 0");
    EXPECT_EQ(got.at(20), "[Tremulant005]");
    EXPECT_EQ(got.at(21), "name = ");
    EXPECT_EQ(joined(got.mid(23, 4)), joined({"Period = ", "StartRate = ", "StopRate = ", "AmpModDepth = "}));
}

}  // namespace
}  // namespace talverne
