/*
 * Checks the label and enclosure sections written into the Label_list and Enclosure_List buffers.
 * Division labels and free labels share the buffer and the running label_count, so the order of
 * the calls decides their numbers. Texts, columns and the enclosure count come from the organ's
 * console record, which the tests edit before calling a writer. Labels are appended, whereas
 * write_enclosures replaces what its buffer held.
 */
#include "generation/labels_and_enclosures.h"
#include "generation/organ_description.h"
#include "support/buffer_lines.h"
#include "support/organ_fixture.h"

#include <gtest/gtest.h>

namespace talverne {
namespace {

using testing::lines_of;

// The label count must start at 0 for the first label to be [LABEL001]; the base set-up runs
// before it is set.
class LabelsAndEnclosures : public testing::OrganFixture {
protected:
    void SetUp() override
    {
        OrganFixture::SetUp();
        organ().counters.label_count = 0;  // as the header leaves it
    }
};

// What a division-section writer passes for division d.
void division_label(int d)
{
    // Takes the text and column as they stand at the moment of the call, so a test must edit the
    // console record first.
    const auto& l = organ().console.division_labels[d];
    write_division_label(l.label_text, QStringLiteral("N"), QStringLiteral("N"), l.label_column, QStringLiteral("0"),
                         QStringLiteral("0"));
}

// A division label is 13 lines, the last one blank. That blank line is the gap before the next
// label, and the indexes used further down depend on it.
QStringList division_label_lines(const QString& number, const QString& name, const QString& column)
{
    return {"[LABEL" + number + "]",
            "Name=" + name,
            "FreeXPlacement=N",
            "FreeYPlacement=N",
            "DispDrawstopCol=" + column,
            "DispSpanDrawstopColToRight=N ",
            "DispXpos=0",
            "DispYpos=0",
            "DispAtTopOfDrawstopCol=Y ",
            "DispLabelColour=Dark Green",
            "DispLabelFontSize=Normal",
            "DispImageNum=1 ",
            ""};
}

// Four lines, expected once in front of the first division label and not repeated for later ones.
QStringList labels_title() { return {"", separator_line(), "; LABELS SECTION", separator_line()}; }

TEST_F(LabelsAndEnclosures, DivisionLabelsWithDesignTextsGolden)
{
    // The positif is left out to show that numbers follow the order of writing while columns come
    // from the record: the recit becomes label 003 but keeps column 4.
    for (int d : {pedal_division, grand_orgue, recit})
        division_label(d);
    const QStringList expected = labels_title() + division_label_lines("001", "PEDALIER", "1") +
                                 division_label_lines("002", "G.ORGUE", "2") +
                                 division_label_lines("003", "RECIT", "4");
    EXPECT_EQ(lines_of(Label_list), expected);
    EXPECT_EQ(organ().counters.label_count, 3);
}

TEST_F(LabelsAndEnclosures, FlagsAndPositionsAreWrittenAsPassed)
{
    // The Y flag comes before the X flag among the arguments.
    write_division_label("X", "yflag", "xflag", "7", "12", "34");
    const QStringList lines = lines_of(Label_list);
    // 4 title lines and 13 label lines. The label starts at index 4, so its X flag is at 6 and its
    // X position at 10.
    ASSERT_EQ(lines.size(), 17);
    EXPECT_EQ(lines[6], "FreeXPlacement=xflag");
    EXPECT_EQ(lines[7], "FreeYPlacement=yflag");
    EXPECT_EQ(lines[8], "DispDrawstopCol=7");
    EXPECT_EQ(lines[10], "DispXpos=12");
    EXPECT_EQ(lines[11], "DispYpos=34");
}

// An empty column is filled with the number of labels already written: 0 for the pedal, which
// comes first, and 2 for the positif, which comes third. An empty text does not suppress a
// division label; the grand orgue is written with a blank name and still counts.
TEST_F(LabelsAndEnclosures, EmptyColumnTakesTheLabelsWrittenBefore)
{
    auto& labels = organ().console.division_labels;
    labels[pedal_division].label_column.clear();
    labels[positif].label_column.clear();
    labels[grand_orgue].label_text.clear();
    for (int d : {pedal_division, grand_orgue, positif})
        division_label(d);
    const QStringList expected = labels_title() + division_label_lines("001", "PEDALIER", "0") +
                                 division_label_lines("002", "", "2") + division_label_lines("003", "POSITIF", "2");
    EXPECT_EQ(lines_of(Label_list), expected);
}

TEST_F(LabelsAndEnclosures, FreeLabelsFollowDivisionLabelsWithoutTitleOrGap)
{
    auto& free_texts = organ().console.free_labels;
    free_texts[0].label_text = "Orgue de test";
    // A single space is not empty, so this slot is written. Slot 1 stays out, and the numbers run
    // on from 003 to 004 without a hole.
    free_texts[2].label_text = " ";
    division_label(pedal_division);
    division_label(grand_orgue);
    write_free_labels();
    const QStringList lines = lines_of(Label_list);
    // Skips the 4 title lines and two division labels of 13 lines, so the free labels start at
    // index 30.
    const QStringList free_part = lines.mid(4 + 2 * 13);
    // A free label has 12 lines, with no blank one at the end, and its column is left empty
    // because it is positioned by X and Y. The position belongs to the slot, not to the label
    // number: slot 2 is at X 550 although it is the second free label written.
    const QStringList expected = {"[LABEL003]",
                                  "Name=Orgue de test",
                                  "FreeXPlacement=y",
                                  "FreeYPlacement=Y",
                                  "DispDrawstopCol=",
                                  "DispSpanDrawstopColToRight=N ",
                                  "DispXpos=350",
                                  "DispYpos=20",
                                  "DispAtTopOfDrawstopCol=Y ",
                                  "DispLabelColour=Dark green",
                                  "DispLabelFontSize=Large",
                                  "DispImageNum=1 ",
                                  "[LABEL004]",
                                  "Name= ",
                                  "FreeXPlacement=y",
                                  "FreeYPlacement=Y",
                                  "DispDrawstopCol=",
                                  "DispSpanDrawstopColToRight=N ",
                                  "DispXpos=550",
                                  "DispYpos=20",
                                  "DispAtTopOfDrawstopCol=Y ",
                                  "DispLabelColour=Dark green",
                                  "DispLabelFontSize=Large",
                                  "DispImageNum=1 "};
    EXPECT_EQ(free_part, expected);
    EXPECT_EQ(organ().counters.label_count, 4);
}

// The title comes from the division label writer, so free labels on their own start straight at
// the section header. Slot 3 still gets its own position, X 450 and Y 60.
TEST_F(LabelsAndEnclosures, FreeLabelsAloneHaveNoTitle)
{
    organ().console.free_labels[3].label_text = "D";
    write_free_labels();
    const QStringList lines = lines_of(Label_list);
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines[0], "[LABEL001]");
    EXPECT_EQ(lines[6], "DispXpos=450");
    EXPECT_EQ(lines[7], "DispYpos=60");
}

// The MIDI input number is one above the enclosure's number, so enclosure 1 listens on 2. The
// fixed "00" limits this helper to single digits.
QStringList enclosure(int number)
{
    return {"[Enclosure00" + QString::number(number) + "]", "Name = Expression", "AmpMinimumLevel = 10",
            "MIDIInputNumber = " + QString::number(number + 1)};
}

// An unset count, 0 and 1 all give one enclosure; higher counts add further ones, with a blank
// line in front of each but the first.
TEST_F(LabelsAndEnclosures, EnclosuresFollowTheChosenCount)
{
    const QStringList title = {"", separator_line(), "; ENCLOSURE Section.", separator_line(),
                               "Supprimez cette section si vous n'avez pas de boites d'expression"};
    struct row {
        maybe_int chosen;
        QStringList expected;
    };
    const row rows[] = {
        {std::nullopt, title + enclosure(1)},
        {0, title + enclosure(1)},
        {1, title + enclosure(1)},
        {2, title + enclosure(1) + QStringList{""} + enclosure(2)},
        {3, title + enclosure(1) + QStringList{""} + enclosure(2) + QStringList{""} + enclosure(3)},
    };
    for (const auto& r : rows) {
        organ().console.enclosure_count = r.chosen;
        // The organ is not reset between rows, so both this line and the previous row's enclosures
        // must be gone after the call.
        organ().buffer(Enclosure_List).append("left from before");
        write_enclosures();
        EXPECT_EQ(lines_of(Enclosure_List), r.expected) << num(r.chosen);
    }
}

}  // namespace
}  // namespace talverne
