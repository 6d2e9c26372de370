/*
 * Checks the text of the pedal and manual sections: the tests fill a division's fields, call its
 * writer, which takes no arguments, and compare the buffer it refills. The heading uses the
 * division's manual number, but the references use its fixed index d: stops count from 100 * d +
 * 1, couplers and divisionals from 10 * d + 1. These references must name sections that other
 * writers number on their own, so the last test runs the stop writer on the same slots and
 * compares the two. A section writer can also add a division label to the separate label buffer.
 */
#include "generation/division_sections.h"
#include "generation/organ_description.h"
#include "generation/stop_sections.h"
#include "support/buffer_lines.h"
#include "support/organ_fixture.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace talverne {
namespace {

using testing::joined;
using testing::lines_of;
using testing::sep;

// The pattern may match anywhere in a line, so callers anchor it with ^ or $ where the position
// matters; "^Stop" thus leaves out the NumberOfStops line.
QStringList lines_matching(buffer_id id, const QString& pattern)
{
    return lines_of(id).filter(QRegularExpression(pattern));
}

class DivisionSections : public testing::OrganFixture {
protected:
    // Sets only the slots; the available and selected counts stay as the test gives them. The
    // first four characters of a name are dropped in the text, so "1ab stop10" is expected back as
    // "stop10".
    static void tick(int d, std::initializer_list<int> indexes)
    {
        for (int s : indexes) {
            auto& slot = organ().divisions[d].stop_slots[static_cast<size_t>(s)];
            slot.stop_selected = true;
            slot.stop_name = QStringLiteral("%1ab stop%2").arg(d).arg(s);
        }
    }
};

TEST_F(DivisionSections, PedalGolden)
{
    auto& p = organ().divisions[pedal_division];
    // The pedal scans exactly this many slots, 0 to 11: slot 11 becomes the third reference and
    // slot 12 is left out.
    p.available_stop_count = 12;
    // Differs from the three references on purpose: the 5 in the Comments and NumberOfStops lines
    // shows that they print this field and do not count what the scan finds.
    p.selected_stop_count = 5;
    // Only the NumberOfCouplers line follows this value; the six coupler references are written
    // whatever it is.
    p.coupler_count = 2;
    p.divisional_count = 2;
    p.key_count = 30;
    p.midi_input_number = QStringLiteral("1");
    tick(pedal_division, {0, 3, 11, 12});  // 12 lies past the pedal's scan
    // A name with a realistic prefix: the four characters "P08 ", blank included, are cut and
    // "Bourdon 16" remains.
    p.stop_slots[3].stop_name = QStringLiteral("P08 Bourdon 16");

    write_pedal_section();

    // Compared character by character. Blanks around the equals sign differ from key to key and
    // even between divisions, as in "NumberOfStops =5" here and "NumberOfStops = 3" for the Great,
    // so they cannot be made uniform without changing the output.
    const QStringList want = {sep,
                              "; PEDALIER",
                              sep,
                              "[Manual000]",
                              "Name=PEDAL",
                              "Comments=5 jeux.",
                              "MIDIInputNumber =001",
                              "NumberOfLogicalKeys =30",
                              "NumberOfAccessibleKeys = 30",
                              "FirstAccessibleKeyLogicalKeyNumber = 1",
                              "FirstAccessibleKeyMIDINoteNumber = 36",
                              "NumberOfStops =5",
                              "Stop001=001 ; stop0",
                              "Stop002=002 ; Bourdon 16",
                              "Stop003=003 ; stop11",
                              "NumberOfCouplers = 2",
                              "Coupler001=001",
                              "Coupler002=002",
                              "Coupler003=003",
                              "Coupler004=004",
                              "Coupler005=005",
                              "Coupler006=006",
                              "NumberOfTremulants = 0",
                              "NumberOfDivisionals = 2",
                              "DispKeyColourInverted = N",
                              "Divisional001=001",
                              "Divisional002=002",
                              "Displayed = Y"};
    EXPECT_EQ(joined(lines_of(Pedal_list)), joined(want));
}

TEST_F(DivisionSections, GrandOrgueTickedSecondGolden)
{
    auto& g = organ().divisions[grand_orgue];
    // Reaches only the heading, [Manual002]. Stops, couplers and divisionals keep numbers from the
    // division's index 1: 101, 011 and 011.
    g.manual_number = 2;
    // A manual scans one slot more than the pedal does for the same count: 10 covers slots 0 to
    // 10, so slot 10 is referred to and slot 11 is not.
    g.available_stop_count = 10;
    g.selected_stop_count = 3;
    // Eight is what brings in the references 017 and 018 after the six fixed ones.
    g.coupler_count = 8;
    g.divisional_count = 1;
    g.key_count = 56;
    g.midi_input_number = QStringLiteral("2");
    tick(grand_orgue, {1, 10, 11});  // a manual scans one slot past its count, no further

    write_manual1_section();

    const QStringList want = {sep,
                              "; GRAND-ORGUE",
                              sep,
                              "[Manual002]",
                              "Name=Grand Orgue (I)",
                              "Comments=",
                              "MIDIInputNumber =002",
                              "NumberOfLogicalKeys = 56",
                              "NumberOfAccessibleKeys = 56",
                              "FirstAccessibleKeyLogicalKeyNumber = 1",
                              "FirstAccessibleKeyMIDINoteNumber = 36",
                              "NumberOfStops = 3",
                              "Stop001=101 ; stop1",
                              "Stop002=102 ; stop10",
                              "NumberOfCouplers = 8",
                              "Coupler001=011",
                              "Coupler002=012",
                              "Coupler003=013",
                              "Coupler004=014",
                              "Coupler005=015",
                              "Coupler006=016",
                              "Coupler007=017",
                              "Coupler008=018",
                              "NumberOfTremulants = 0",
                              "Tremulant001 = 1",
                              "NumberOfDivisionals = 1",
                              "DispKeyColourInverted = N",
                              "Divisional001=011",
                              "Displayed = Y"};
    EXPECT_EQ(joined(lines_of(Manual1_list)), joined(want));
}

TEST_F(DivisionSections, PositifGolden)
{
    auto& m = organ().divisions[positif];
    // The opposite of the Great's case: the Positif is manual 1 in the heading, while its
    // references stay in the 200s for stops and the 20s for couplers and divisionals.
    m.manual_number = 1;
    m.available_stop_count = 5;
    m.selected_stop_count = 1;
    m.coupler_count = 4;
    m.divisional_count = 3;
    m.key_count = 61;
    m.midi_input_number = QStringLiteral("3");
    tick(positif, {4});

    write_manual2_section();

    // The divisional references come before DispKeyColourInverted here, whereas in the pedal and
    // Great sections they come after it. The six coupler references stand although the count is 4.
    const QStringList want = {sep,
                              "; POSITIF",
                              sep,
                              "[Manual001]",
                              "Name=Positif (II)",
                              "Comments=",
                              "MIDIInputNumber =003",
                              "NumberOfLogicalKeys = 61",
                              "NumberOfAccessibleKeys = 61",
                              "FirstAccessibleKeyLogicalKeyNumber = 1",
                              "FirstAccessibleKeyMIDINoteNumber = 36",
                              "NumberOfStops = 1",
                              "Stop001=201 ; stop4",
                              "NumberOfCouplers = 4",
                              "Coupler001=021",
                              "Coupler002=022",
                              "Coupler003=023",
                              "Coupler004=024",
                              "Coupler005=025",
                              "Coupler006=026",
                              "NumberOfTremulants = 0",
                              "Tremulant001 = 1",
                              "NumberOfDivisionals = 3",
                              "Divisional001=021",
                              "Divisional002=022",
                              "Divisional003=023",
                              "DispKeyColourInverted = N",
                              "Displayed = Y"};
    EXPECT_EQ(joined(lines_of(Manual2_List)), joined(want));
}

TEST_F(DivisionSections, RecitWithNothingClickedGolden)
{
    auto& r = organ().divisions[recit];
    r.manual_number = 2;  // built without a Positif: the Récit keeps its own numbers
    r.available_stop_count = 3;
    // An explicit 0 is printed as 0. The selected stop and coupler counts are left unset, and
    // their lines end after the equals sign, so unset and zero must stay distinct in the
    // description.
    r.divisional_count = 0;
    r.key_count = 56;
    r.midi_input_number = QStringLiteral("4");
    // Both ticked slots get their references even though the selected count is unset: the scan
    // depends on the ticks and on the available count alone.
    tick(recit, {0, 2});

    write_manual3_section();

    const QStringList want = {sep,
                              "; RECIT",
                              sep,
                              "[Manual002]",
                              QString::fromUtf8("Name=Récit (III)"),
                              "Comments=",
                              "MIDIInputNumber =004",
                              "NumberOfLogicalKeys = 56",
                              "NumberOfAccessibleKeys = 56",
                              "FirstAccessibleKeyLogicalKeyNumber = 1",
                              "FirstAccessibleKeyMIDINoteNumber = 36",
                              "NumberOfStops = ",
                              "Stop001=301 ; stop0",
                              "Stop002=302 ; stop2",
                              "NumberOfCouplers = ",
                              "Coupler001=031",
                              "Coupler002=032",
                              "Coupler003=033",
                              "Coupler004=034",
                              "Coupler005=035",
                              "Coupler006=036",
                              "NumberOfTremulants = 0",
                              "Tremulant001 = 1",
                              "NumberOfDivisionals = 0",
                              "DispKeyColourInverted = N",
                              "Displayed = Y"};
    EXPECT_EQ(joined(lines_of(Manual3_list)), joined(want));
}

TEST_F(DivisionSections, UnsetPedalCountsLeaveKeysBare)
{
    // Nothing is filled in, not even the available stop count, so there are no slots to scan and
    // no references; the count lines are still written, with nothing in place of the number.
    write_pedal_section();
    const QStringList got = lines_of(Pedal_list);
    EXPECT_TRUE(got.contains("Comments= jeux."));
    EXPECT_TRUE(got.contains("NumberOfStops ="));
    EXPECT_TRUE(got.contains("NumberOfCouplers = "));
    EXPECT_TRUE(got.contains("NumberOfDivisionals = "));
    EXPECT_TRUE(got.contains("NumberOfLogicalKeys ="));
    EXPECT_TRUE(lines_matching(Pedal_list, "^(Stop|Divisional)").isEmpty());
}

TEST_F(DivisionSections, MidiInputNumberIsPaddedOnlyWhenWhole)
{
    // Text that reads as a whole number is rewritten with at least three digits, so outer white
    // space and surplus zeros go: a tab, 7 and a blank give 007, and 0000000000042 gives 042. A
    // minus sign stays in front of the three digits. Anything else is copied unchanged, including
    // 1.5 and a number too large for a 32-bit int.
    struct row { const char* held; const char* written; };
    const row rows[] = {{"2", "MIDIInputNumber =002"}, {"12", "MIDIInputNumber =012"},
                        {"", "MIDIInputNumber ="},     {"abc", "MIDIInputNumber =abc"},
                        {"1.5", "MIDIInputNumber =1.5"},  {"0000000000042", "MIDIInputNumber =042"},
                        {"\t7 ", "MIDIInputNumber =007"},  {"-5", "MIDIInputNumber =-005"},
                        {"4\xA0", "MIDIInputNumber =4\xA0"}, {"12345678901234", "MIDIInputNumber =12345678901234"}};
    for (const auto& r : rows) {
        // The strings are read as Latin-1 so that the byte A0 becomes one no-break space. The
        // expected text keeps that character: it is not trimmed as the tab and the plain blank
        // are.
        organ().divisions[grand_orgue].midi_input_number = QString::fromLatin1(r.held);
        write_manual1_section();
        // Index 6 is the seventh line, after three title lines, the heading, Name and Comments. It
        // holds through the loop because each call replaces the buffer and does not append to it.
        EXPECT_EQ(lines_of(Manual1_list).at(6), QString::fromLatin1(r.written)) << r.held;
    }
}

TEST_F(DivisionSections, GrandOrgueRefersToSeventhAndEighthCouplerOnlyWhenTicked)
{
    // The first six references are there at each count; the seventh needs a count of 7 and the
    // eighth a count of 8.
    struct row { int count; QStringList extra; };
    const row rows[] = {{6, {}}, {7, {"Coupler007=017"}}, {8, {"Coupler007=017", "Coupler008=018"}}};
    for (const auto& r : rows) {
        organ().divisions[grand_orgue].coupler_count = r.count;
        write_manual1_section();
        EXPECT_EQ(joined(lines_matching(Manual1_list, "^Coupler00[78]")), joined(r.extra)) << r.count;
        EXPECT_EQ(lines_matching(Manual1_list, "^Coupler00[1-6]=01[1-6]$").size(), 6);
    }
    organ().divisions[positif].coupler_count = 4;
    write_manual2_section();
    EXPECT_TRUE(lines_matching(Manual2_List, "^Coupler00[78]").isEmpty());
}

TEST_F(DivisionSections, FullManualGivesSeventyReferencesAndStopsAtLastSlot)
{
    for (int d : {grand_orgue, positif, recit}) {
        auto& m = organ().divisions[d];
        // By the one-slot-more rule of the manuals, a count of 70 would lead the scan to index 70.
        // The writer must stop at the last slot, index 69, so that 70 ticked slots give exactly 70
        // references and nothing is read past the end.
        m.available_stop_count = 70;
        for (auto& s : m.stop_slots) {
            s.stop_selected = true;
            s.stop_name = QStringLiteral("abcdName");
        }
    }
    write_manual1_section();
    write_manual2_section();
    write_manual3_section();
    struct row { buffer_id buffer; const char* last; };
    for (const row& r : {row{Manual1_list, "Stop070=170 ; Name"}, row{Manual2_List, "Stop070=270 ; Name"},
                         row{Manual3_list, "Stop070=370 ; Name"}}) {
        const QStringList refs = lines_matching(r.buffer, "^Stop\\d{3}=");
        // Fatal, so that last() is not called on an empty list.
        ASSERT_EQ(refs.size(), 70);
        EXPECT_EQ(refs.last(), r.last);
    }
}

TEST_F(DivisionSections, ShortStopNamesLeaveNothingAfterTheSeparator)
{
    auto& g = organ().divisions[grand_orgue];
    g.available_stop_count = 3;
    tick(grand_orgue, {0, 1});
    // The edge of the four-character cut: a name of exactly four characters, and below it one of
    // two, both leave an empty name. The reference and its "; " with the trailing blank are still
    // written.
    g.stop_slots[0].stop_name = QStringLiteral("abcd");
    g.stop_slots[1].stop_name = QStringLiteral("ab");
    write_manual1_section();
    EXPECT_EQ(joined(lines_matching(Manual1_list, "^Stop\\d")), joined({"Stop001=101 ; ", "Stop002=102 ; "}));
}

TEST_F(DivisionSections, WriterReplacesEarlierLinesOfItsBufferOnly)
{
    // One stale line in the buffer being written and one in a neighbour's: the first must go and
    // the second must stay.
    organ().buffer(Manual2_List).append("edited line");
    organ().buffer(Manual3_list).append("left alone");
    write_manual2_section();
    EXPECT_FALSE(lines_of(Manual2_List).contains("edited line"));
    EXPECT_EQ(lines_of(Manual2_List).first(), sep);
    EXPECT_EQ(joined(lines_of(Manual3_list)), joined(QStringList({"left alone"})));
}

TEST_F(DivisionSections, DivisionLabelGoesToLabelList)
{
    // Starts the label numbering from a known value, as the section writer also goes through the
    // label writer.
    organ().counters.label_count = 0;
    // The two values are the label's text and its drawstop column. The position is not given here,
    // and its line then shows 0 and not an empty value. The label goes to Label_list alone, so the
    // manual's own section must not contain it.
    organ().console.division_labels[recit] = {QStringLiteral("SWELL"), QStringLiteral("7")};
    write_manual3_section();
    EXPECT_TRUE(lines_of(Label_list).contains("Name=SWELL"));
    EXPECT_TRUE(lines_of(Label_list).contains("DispDrawstopCol=7"));
    EXPECT_TRUE(lines_of(Label_list).contains("DispXpos=0"));
    EXPECT_FALSE(lines_of(Manual3_list).contains("Name=SWELL"));
}

// The stop writer walks the same slots: the k-th reference names the k-th stop section.
TEST_F(DivisionSections, ReferencesNameTheStopSectionsOfTheSameSlots)
{
    // Pairs each division's two writers with the buffers they fill. The writers find the ticked
    // slots separately, so a change to the scan limit or the numbering of one must be made in the
    // other as well, or a manual would refer to stop sections that do not exist.
    struct row { int d; void (*stops)(); void (*section)(); buffer_id stops_buffer; buffer_id section_buffer; };
    const row rows[] = {
        {pedal_division, write_pedal_stops, write_pedal_section, Pedal_Stops_list, Pedal_list},
        {grand_orgue, write_manual1_stops, write_manual1_section, Manual1_Stops_list, Manual1_list},
        {positif, write_manual2_stops, write_manual2_section, Manual2_Stops_list, Manual2_List},
        {recit, write_manual3_stops, write_manual3_section, Manual3_Stops_List, Manual3_list},
    };
    for (const auto& r : rows) {
        auto& div = organ().divisions[r.d];
        // Chosen so that the two scan limits differ on the ticked slots. The pedal covers 0 to 9
        // and finds 2, 5 and 9; a manual covers 0 to 10 and finds slot 10 too. Slot 11 lies
        // outside both, hence 3 and 4 references.
        div.available_stop_count = 10;
        div.key_count = 12;
        tick(r.d, {2, 5, 9, 10, 11});
        r.stops();
        r.section();
        QStringList from_stops;
        for (const QString& l : lines_matching(r.stops_buffer, "^\\[Stop\\d{3}\\]$"))
            from_stops << l.mid(5, 3);
        QStringList from_refs;
        for (const QString& l : lines_matching(r.section_buffer, "^Stop\\d{3}="))
            from_refs << l.mid(8, 3);
        EXPECT_EQ(joined(from_refs), joined(from_stops)) << r.d;
        EXPECT_EQ(from_refs.size(), r.d == pedal_division ? 3 : 4) << r.d;
        // The first reference is 001, 101, 201 or 301. value(0) gives an empty string for an empty
        // list, so the check fails without reading past the end.
        EXPECT_EQ(from_refs.value(0), three_digits(100 * r.d + 1)) << r.d;
    }
}

}  // namespace
}  // namespace talverne
