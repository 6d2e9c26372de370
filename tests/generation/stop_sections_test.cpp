/*
 * Checks the [Stop...] sections that the pedal and manual walks write into their text buffers. A
 * test ticks stop slots, runs the walk of one division and reads the buffer back, either whole or
 * by key and section. The walks also draw on shared state: the stop list on disk for the trim, the
 * layout cells for column and row, the windchest counter for the group. All of it must therefore
 * be in place before the walk runs. A stop without a cell is reported through the message box
 * service, which the tests record or replace.
 */
#include "generation/organ_description.h"
#include "generation/stop_sections.h"
#include "platform/paths.h"
#include "support/buffer_lines.h"
#include "support/organ_fixture.h"

#include <gtest/gtest.h>

namespace talverne {
namespace {

const char* const stops_lists[4] = {"Pedal_Stops_list", "Manual1_Stops_list", "Manual2_Stops_list",
                                    "Manual3_Stops_List"};
// Indexed by division number: 0 is the pedal, 1 to 3 are the manuals. The order must match the
// cases of write_stops, or a test would read a buffer that its walk did not fill.
const buffer_id stops_buffers[4] = {Pedal_Stops_list, Manual1_Stops_list, Manual2_Stops_list, Manual3_Stops_List};

void write_stops(int d)
{
    switch (d) {
    case 0: write_pedal_stops(); break;
    case 1: write_manual1_stops(); break;
    case 2: write_manual2_stops(); break;
    default: write_manual3_stops(); break;
    }
}

QStringList lines_of(int d) { return testing::lines_of(stops_buffers[d]); }

QStringList headers_of(int d)
{
    QStringList out;
    for (const QString& l : lines_of(d))
        if (l.startsWith(QStringLiteral("[Stop")))
            out << l;
    return out;
}

// The rest of the first line that starts with `key` in the buffer (null when absent).
QString value_of(int d, const QString& key, int section = 0)
{
    // Starts at -1 because a section opens with a line holding one blank, ahead of its header. The
    // first header brings the count to 0, so section 0 means the first stop written, whatever its
    // slot.
    int seen = -1;
    for (const QString& l : lines_of(d)) {
        if (l.startsWith(QStringLiteral("[Stop")))
            ++seen;
        // The match is by prefix, so the key has to include its equals sign and any blank after
        // it, as in "WindchestGroup = "; otherwise these would stay in the returned text.
        if (seen == section && l.startsWith(key))
            return l.mid(key.size());
    }
    return QString();
}

// A fresh organ with a stop list in a temporary program folder, a placed cell
// layout, and messages recorded.
class StopSections : public testing::ProgramFolderFixture {
protected:
    void SetUp() override
    {
        // The base set-up goes first, since the steps below write into the program folder and the
        // organ records that the fixture provides.
        ProgramFolderFixture::SetUp();
        auto& o = organ();
        o.main.stop_list_name = QStringLiteral("orgue.pipes");
        o.main.sample_root = QStringLiteral("D:\\Sons\\");
        o.console.button_style = 1;
        for (auto& div : o.divisions) {
            div.key_count = 12;
            div.stop_volume = 100;
        }
        // The pedal volume differs from the 100 of the other divisions, so a section that took its
        // level from the wrong division would show in AmplitudeLevel.
        o.divisions[0].stop_volume = 120;
        write_trim("[trim]\r\nchar=4\r\n");
    }

    // Replaces the whole stop list, so a text without a [trim] section really leaves the walk
    // without a trim value.
    void write_trim(const QByteArray& stop_list) { program.write(QStringLiteral("listes/orgue.pipes"), stop_list); }

    // Ticks slot i of division d with its folder name, optionally placed in a cell.
    stop_slot& tick(int d, int i, const char* folder_name, const QString& cell = QString())
    {
        stop_slot& s = organ().divisions[d].stop_slots[i];
        s.stop_name = QString::fromUtf8(folder_name);
        s.stop_available = true;
        s.stop_selected = true;
        s.grid_cell = cell;
        // The cell is a number held as text and serves as index into layout_cells. Marker and
        // label are filled in together with the slot's own grid_cell, so that slot and layout
        // agree. With no cell given, the layout stays as it was and the stop counts as unplaced.
        if (!cell.isEmpty()) {
            auto& c = organ().layout_cells[cell.toInt()];
            c.cell_marker = cell;
            c.cell_label = QStringLiteral("placed");
        }
        // Returned by reference so that a test can go on to set fields such as tremulant_flag on
        // the same slot.
        return s;
    }
};

TEST_F(StopSections, PedalSectionGolden)
{
    auto& o = organ();
    o.divisions[0].available_stop_count = 3;
    o.counters.windchest_count = 1;
    // The stop sits in slot 1, yet its section is [Stop001]: numbers follow the ticked stops, not
    // the slots.
    tick(0, 1, "P01 Bourdon 16", QStringLiteral("47"));
    // Cells used by other divisions count too. With 47 as the one used cell, the result would be
    // column 1, row 1, as in UnplacedStopTakesThePreviousPlacement.
    tick(1, 0, "G01 Montre 8", QStringLiteral("5"));  // another used cell: 47 becomes column 2, row 2

    write_pedal_stops();

    // 23 fixed lines come first, then one line per key. The name is trimmed and in lower case,
    // whereas the sample paths keep the folder name as it was ticked.
    const QStringList want = {
        " ",
        "[Stop001]",
        "Name=bourdon 16",
        "NumberOfLogicalPipes =12",
        "NumberOfAccessiblePipes =12",
        "FirstAccessiblePipeLogicalPipeNumber = 1",
        "FirstAccessiblePipeLogicalKeyNumber = 1",
        "Comments=",
        "WindchestGroup = 1",
        "Percussive = N",
        "DefaultToEngaged = N",
        "DisplayInInvertedState = N",
        "StopControlMIDIKeyNumber = 4",
        "ShortcutKey = ",
        "DispDrawstopCol = 2",
        "DispDrawstopRow = 2",
        "DispLabelColour = Black",
        "DispLabelFontSize = Normal",
        "Displayed = Y",
        "DispImageNum = 1",
        "AmplitudeLevel = 120",
        "DispKeyLabelOnLeft = N",
        " ",
        "Pipe001=D:\\Sons\\P01 Bourdon 16\\01-C1.wav",
        "Pipe002=D:\\Sons\\P01 Bourdon 16\\02-C#1.wav",
        "Pipe003=D:\\Sons\\P01 Bourdon 16\\03-D1.wav",
        "Pipe004=D:\\Sons\\P01 Bourdon 16\\04-D#1.wav",
        "Pipe005=D:\\Sons\\P01 Bourdon 16\\05-E1.wav",
        "Pipe006=D:\\Sons\\P01 Bourdon 16\\06-F1.wav",
        "Pipe007=D:\\Sons\\P01 Bourdon 16\\07-F#1.wav",
        "Pipe008=D:\\Sons\\P01 Bourdon 16\\08-G1.wav",
        "Pipe009=D:\\Sons\\P01 Bourdon 16\\09-G#1.wav",
        "Pipe010=D:\\Sons\\P01 Bourdon 16\\10-A1.wav",
        "Pipe011=D:\\Sons\\P01 Bourdon 16\\11-A#1.wav",
        "Pipe012=D:\\Sons\\P01 Bourdon 16\\12-B1.wav",
    };
    EXPECT_EQ(lines_of(0), want);
    EXPECT_TRUE(log->messages.empty());
}

TEST_F(StopSections, ManualSectionGolden)
{
    auto& o = organ();
    o.divisions[1].available_stop_count = 5;
    o.divisions[1].key_count = 61;
    o.divisions[1].stop_volume = 90;
    o.divisions[1].tremulants[0].tremulant_in_use = true;
    o.console.button_style = 2;
    o.counters.windchest_count = 3;  // 2 plain, 3 with tremulant
    // The flag counts because tremulant 0 is in use above. Without the flag this stop would get
    // group 2, one below the counter.
    tick(1, 2, "G03 Montre 8", QStringLiteral("93")).tremulant_flag = QStringLiteral("1");

    write_manual1_stops();

    const QStringList lines = lines_of(1);
    // 23 fixed lines plus one pipe line for each of the 61 keys, so pipe n stands at index 22 + n.
    ASSERT_EQ(lines.size(), 23 + 61);
    const QStringList want_header = {
        " ",
        "[Stop101]",
        "Name=montre 8",
        "NumberOfLogicalPipes =61",
        "NumberOfAccessiblePipes =61",
        "FirstAccessiblePipeLogicalPipeNumber = 1",
        "FirstAccessiblePipeLogicalKeyNumber = 1",
        "Comments=",
        "WindchestGroup = 3",
        "Percussive = N",
        "DefaultToEngaged = N",
        "DisplayInInvertedState = N",
        "StopControlMIDIKeyNumber = 40",
        "ShortcutKey = ",
        "DispDrawstopCol = 1",
        "DispDrawstopRow = 100",
        "DispLabelColour = Black",
        "DispLabelFontSize = Normal",
        "Displayed = Y",
        "DispImageNum = 2",
        "AmplitudeLevel = 90",
        "DispKeyLabelOnLeft = N",
        " ",
    };
    EXPECT_EQ(lines.mid(0, 23), want_header);
    EXPECT_EQ(lines[23], "Pipe001=D:\\Sons\\G03 Montre 8\\01-C1.wav");
    EXPECT_EQ(lines[24], "Pipe002=D:\\Sons\\G03 Montre 8\\02-C#1.wav");
    // The octave number goes up after twelve pipes: 13 is C2, 60 ends the fifth octave as B5, and
    // 61 opens the sixth as C6.
    EXPECT_EQ(lines[23 + 12], "Pipe013=D:\\Sons\\G03 Montre 8\\13-C2.wav");
    EXPECT_EQ(lines[23 + 59], "Pipe060=D:\\Sons\\G03 Montre 8\\60-B5.wav");
    EXPECT_EQ(lines.last(), "Pipe061=D:\\Sons\\G03 Montre 8\\61-C6.wav");
    EXPECT_EQ(o.counters.windchest_count, 3);  // the walk leaves the counter alone
}

TEST_F(StopSections, ConsecutiveSectionsFollowDirectly)
{
    organ().divisions[3].available_stop_count = 4;
    organ().counters.windchest_count = 1;
    tick(3, 0, "R01 Bourdon 8", QStringLiteral("0"));
    tick(3, 1, "R02 Hautbois 8", QStringLiteral("0"));

    write_manual3_stops();

    const QStringList lines = lines_of(3);
    // Each section has 23 + 12 = 35 lines. The first ends at index 34, and the second starts at 35
    // with its own blank line, with no further separator between them.
    ASSERT_EQ(lines.size(), 2 * (23 + 12));
    EXPECT_EQ(lines[34], "Pipe012=D:\\Sons\\R01 Bourdon 8\\12-B1.wav");
    EXPECT_EQ(lines[35], " ");
    EXPECT_EQ(lines[36], "[Stop302]");
}

TEST_F(StopSections, ManualNamesFollowTheStopListTrim)
{
    struct trim_case {
        const char* stop_list;
        const char* folder_name;
        const char* name;
        const char* midi_key;
    };
    // "G03 Montre 8" has 12 characters, so a trim of 12 or more leaves an empty name, which
    // matches no MIDI key. A trim of 2 leaves "3 montre 8", still key 40 because "montre" is found
    // inside the name. Negative, empty or malformed values drop nothing.
    const trim_case cases[] = {
        {"[trim]\r\nchar=4\r\n", "G03 Montre 8", "montre 8", "40"},
        {"[trim]\r\nchar= 2 \r\n", "G03 Montre 8", "3 montre 8", "40"},
        {"[trim]\r\nchar=0\r\n", "G03 Montre 8", "g03 montre 8", "40"},
        {"[trim]\r\nchar=12\r\n", "G03 Montre 8", "", ""},    // the whole length
        {"[trim]\r\nchar=40\r\n", "G03 Montre 8", "", ""},    // beyond it
        {"[trim]\r\nchar=-2\r\n", "G03 Montre 8", "g03 montre 8", "40"},
        {"[trim]\r\nchar=4x\r\n", "G03 Montre 8", "g03 montre 8", "40"},  // not a whole number
        {"[trim]\r\nchar=\r\n", "G03 Montre 8", "g03 montre 8", "40"},
        {"[manual]\r\nstop001=G03 Montre 8\r\n", "G03 Montre 8", "g03 montre 8", "40"},  // no trim key
        {"[trim]\r\nchar=4\r\n", "G05 FLÛTE 8", "flûte 8", "31"},
        {"[trim]\r\nchar=0000000004\r\n", "G03 Montre 8", "montre 8", "40"},    // leading zeros
        {"[trim]\r\nchar=99999999999\r\n", "G03 Montre 8", "", ""},          // far beyond the length
        {"[trim]\r\nchar=-99999999999\r\n", "G03 Montre 8", "g03 montre 8", "40"},
        {"[trim]\r\nchar=4\xC2\xA0\r\n", "G03 Montre 8", "g03 montre 8", "40"},  // a no-break space is no blank
        {"[trim]\r\nchar=\t4\t\r\n", "G03 Montre 8", "montre 8", "40"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stop_list);
        // The reset also clears what SetUp stored, so list name and key count are set again. The
        // sample root stays empty, which is why the expected path below starts with the folder
        // name. Slot 0 needs no available count, as manual walks go one slot past it.
        reset_organ();
        organ().main.stop_list_name = QStringLiteral("orgue.pipes");
        organ().divisions[1].key_count = 12;
        write_trim(c.stop_list);
        tick(1, 0, c.folder_name, QStringLiteral("0"));

        write_manual1_stops();

        EXPECT_EQ(value_of(1, "Name="), QString::fromUtf8(c.name));
        EXPECT_EQ(value_of(1, "StopControlMIDIKeyNumber = "), QString::fromUtf8(c.midi_key));
        // The sample folder keeps the untrimmed name in its own case.
        EXPECT_EQ(value_of(1, "Pipe001="), QString::fromUtf8(c.folder_name) + "\\01-C1.wav");
    }
}

// Stands for someone editing the stop list while a build runs: each message
// (here: a stop without a cell) rewrites it with the next text.
class rewriting_message_box : public message_box_service {
public:
    // The folder is held by reference and must outlive this object; the texts are its own copy and
    // are used up one per message.
    rewriting_message_box(testing::temp_folder& folder, QList<QByteArray> texts) : folder_(folder), texts_(texts) {}
    void show(const QString&, const QString&, message_icon) override
    {
        // Once the texts run out, further messages leave the stop list as it is.
        if (!texts_.isEmpty())
            folder_.write(QStringLiteral("listes/orgue.pipes"), texts_.takeFirst());
    }

private:
    testing::temp_folder& folder_;
    QList<QByteArray> texts_;
};

TEST_F(StopSections, TheTrimIsReadAfreshForEveryStop)
{
    write_trim("[trim]\r\nchar=4\r\n");
    // The same size each time, so only the bytes tell the values apart.
    set_message_box_service(std::make_unique<rewriting_message_box>(
        program, QList<QByteArray>{"[trim]\r\nchar=2\r\n", "[trim]\r\nchar=0\r\n"}));
    // A count of 2 makes a manual walk visit slots 0 to 2, so three stops are written.
    organ().divisions[1].available_stop_count = 2;
    for (int i = 0; i < 3; ++i)
        tick(1, i, "G03 Montre 8");  // no cell: each stop's message rewrites the list

    write_manual1_stops();

    // The trim is read before the stop's message appears. The first stop uses 4 and its message
    // writes 2; the second uses 2 and its message writes 0; the third therefore keeps its full
    // name.
    EXPECT_EQ(value_of(1, "Name=", 0), "montre 8");
    EXPECT_EQ(value_of(1, "Name=", 1), "3 montre 8");
    EXPECT_EQ(value_of(1, "Name=", 2), "g03 montre 8");
}

TEST_F(StopSections, PedalDropsFourCharactersWhateverTheTrim)
{
    // A trim of 8 would leave "don 16" of the first name, so "bourdon 16" shows that the pedal
    // ignores the stop list.
    write_trim("[trim]\r\nchar=8\r\n");
    organ().divisions[0].available_stop_count = 3;
    tick(0, 0, "P01 Bourdon 16", QStringLiteral("0"));
    tick(0, 1, "P02");  // shorter than four characters, and not placed
    // Exactly four characters long, the boundary case: nothing is left of the name.
    tick(0, 2, "Soub");

    write_pedal_stops();

    EXPECT_EQ(value_of(0, "Name=", 0), "bourdon 16");
    EXPECT_EQ(value_of(0, "Name=", 1), "");
    EXPECT_EQ(value_of(0, "Name=", 2), "");
    EXPECT_EQ(value_of(0, "Pipe001=", 1), "D:\\Sons\\P02\\01-C1.wav");
    // Slots 1 and 2 have no cell, so two messages appear. Their text starts with the trimmed name,
    // here empty, hence the leading blank.
    ASSERT_EQ(log->texts().size(), 2);
    EXPECT_EQ(log->texts()[0], QString::fromUtf8(" n'a pas été placé sur la grille"));
}

TEST_F(StopSections, WindchestGroupOfManualStops)
{
    struct group_case {
        bool first_in_use;
        bool second_in_use;
        int windchest_count;
        const char* flag;
        const char* group;
    };
    // With a tremulant in use the counter stands at the group with tremulant, and the plain group
    // is one below: 3 and 2. With none in use the counter itself is the plain group.
    const group_case cases[] = {
        {true, false, 3, "1", "3"},  // flagged: the group with tremulant
        {true, false, 3, "0", "2"},
        {true, false, 3, "", "2"},
        {false, true, 3, "1", "3"},
        {true, true, 3, "1", "3"},  // both in use: still one group with tremulant
        {true, true, 3, "0", "2"},
        {false, false, 2, "1", "2"},  // no tremulant in use: the flag is ignored
        {false, false, 2, "", "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.first_in_use << c.second_in_use << " flag " << c.flag);
        reset_organ();
        auto& div = organ().divisions[2];
        div.tremulants[0].tremulant_in_use = c.first_in_use;
        div.tremulants[1].tremulant_in_use = c.second_in_use;
        organ().counters.windchest_count = c.windchest_count;
        tick(2, 0, "P01 Bourdon 8", QStringLiteral("0")).tremulant_flag = QString::fromUtf8(c.flag);

        write_manual2_stops();

        EXPECT_EQ(value_of(2, "WindchestGroup = "), c.group);
        // The plain group is worked out from the counter without changing it; a walk that lowered
        // it would shift the groups of later stops.
        EXPECT_EQ(organ().counters.windchest_count, c.windchest_count);
    }
}

TEST_F(StopSections, NumberingSkipsUnselectedSlots)
{
    for (int d = 1; d <= 3; ++d) {
        auto& div = organ().divisions[d];
        div.available_stop_count = 12;
        // Slots 2, 5 and 9 must come out as 01, 02 and 03 after the division digit. Slot 3 lies
        // between them but is not ticked, so it takes no number.
        for (int i : {2, 5, 9})
            tick(d, i, "X01 Bourdon 8", QStringLiteral("0"));
        div.stop_slots[3].stop_name = QStringLiteral("X04 Montre 8");  // available, not ticked
        div.stop_slots[3].stop_available = true;
        write_stops(d);
        const QString base = QString::number(d);
        EXPECT_EQ(headers_of(d), QStringList({"[Stop" + base + "01]", "[Stop" + base + "02]", "[Stop" + base + "03]"}))
            << stops_lists[d];
    }
    organ().divisions[0].available_stop_count = 12;
    tick(0, 4, "P05 Bourdon 8", QStringLiteral("0"));
    tick(0, 7, "P08 Bourdon 8", QStringLiteral("0"));
    write_pedal_stops();
    EXPECT_EQ(headers_of(0), QStringList({"[Stop001]", "[Stop002]"}));
}

TEST_F(StopSections, SlotRangeOfEachWalk)
{
    // Manuals walk one slot past the available ones, pedals stop short of it.
    auto& o = organ();
    // With a count of 10 the manual walk covers slots 0 to 10, so slot 10 is written and slot 11
    // is not. The path checked below tells which of the two it was.
    o.divisions[1].available_stop_count = 10;
    tick(1, 10, "registre non disponible", QStringLiteral("0"));
    tick(1, 11, "G12 Montre 8", QStringLiteral("0"));
    write_manual1_stops();
    EXPECT_EQ(headers_of(1), QStringList({"[Stop101]"}));
    EXPECT_EQ(value_of(1, "Pipe001="), "D:\\Sons\\registre non disponible\\01-C1.wav");

    // With a count of 3 the pedal walk covers slots 0 to 2, so slot 3 is left out although it is
    // ticked.
    o.divisions[0].available_stop_count = 3;
    tick(0, 2, "P03 Soubasse 16", QStringLiteral("0"));
    tick(0, 3, "P04 Flute 8", QStringLiteral("0"));
    write_pedal_stops();
    EXPECT_EQ(headers_of(0), QStringList({"[Stop001]"}));

    // All seventy available: the walk ends at the last slot.
    o.divisions[2].available_stop_count = 70;
    // One slot past the count would be index 70, beyond the last slot at 69. Seventy sections
    // ending in [Stop270] show that the walk stops there.
    for (int i = 0; i < 70; ++i)
        tick(2, i, "P01 Bourdon 8", QStringLiteral("0"));
    write_manual2_stops();
    const QStringList headers = headers_of(2);
    ASSERT_EQ(headers.size(), 70);
    EXPECT_EQ(headers.last(), "[Stop270]");
}

TEST_F(StopSections, NothingSelectedLeavesTheBufferEmpty)
{
    organ().divisions[1].available_stop_count = 5;
    // The old line must go even though no section is written, or text of a former build would end
    // up in the new one.
    organ().buffer(Manual1_Stops_list).append(QStringLiteral("from an earlier build"));
    write_manual1_stops();
    EXPECT_EQ(organ().buffer(Manual1_Stops_list).count(), 0);
}

TEST_F(StopSections, RewalkReplacesTheBuffer)
{
    organ().divisions[3].available_stop_count = 2;
    tick(3, 0, "R01 Bourdon 8", QStringLiteral("0"));
    write_manual3_stops();
    // The second call has to replace the first result rather than append to it, so a single header
    // remains.
    write_manual3_stops();
    EXPECT_EQ(headers_of(3), QStringList({"[Stop301]"}));
    EXPECT_EQ(organ().buffer(Manual2_Stops_list).count(), 0);
}

TEST_F(StopSections, UnplacedStopTakesThePreviousPlacement)
{
    auto& o = organ();
    o.divisions[1].available_stop_count = 3;
    // Column and row carry over from stop to stop within the walk. Nothing has been placed yet at
    // this point, so both stay empty.
    tick(1, 0, "G01 Bourdon 8");  // before any placement: empty column and row
    tick(1, 1, "G02 Montre 8", QStringLiteral("47"));
    tick(1, 2, "G03 Prestant 4");

    write_manual1_stops();

    EXPECT_EQ(value_of(1, "DispDrawstopCol = ", 0), "");
    EXPECT_EQ(value_of(1, "DispDrawstopRow = ", 0), "");
    EXPECT_EQ(value_of(1, "DispDrawstopCol = ", 1), "1");
    EXPECT_EQ(value_of(1, "DispDrawstopRow = ", 1), "1");
    EXPECT_EQ(value_of(1, "DispDrawstopCol = ", 2), "1");
    EXPECT_EQ(value_of(1, "DispDrawstopRow = ", 2), "1");
    // The placed stop gives no message. The other two are named as in their sections, trimmed and
    // in lower case, in the order of the walk.
    EXPECT_EQ(log->texts(), QStringList({QString::fromUtf8("bourdon 8 n'a pas été placé sur la grille"),
                                              QString::fromUtf8("prestant 4 n'a pas été placé sur la grille")}));
    EXPECT_EQ(log->messages[0].title, "TALVERNE");
}

TEST_F(StopSections, UnsetValuesGiveEmptyText)
{
    reset_organ();
    // Calls the section writer directly, without a walk, so that values can be passed unset. Such
    // a value prints as nothing after the equals sign, and its line stays, which keeps the line
    // positions checked below.
    write_stop_section(2, maybe_int{}, QString(), 201, maybe_int{}, QStringLiteral("F"), QStringLiteral("f"),
                       maybe_int{}, maybe_int{});
    const QStringList lines = lines_of(2);
    ASSERT_EQ(lines.size(), 23);  // no key count: no pipe line
    EXPECT_EQ(lines[3], "NumberOfLogicalPipes =");
    EXPECT_EQ(lines[8], "WindchestGroup = ");
    EXPECT_EQ(lines[12], "StopControlMIDIKeyNumber = ");
    EXPECT_EQ(lines[19], "DispImageNum = ");
    EXPECT_EQ(lines[20], "AmplitudeLevel = ");
}

TEST_F(StopSections, PedalKeyCountThirtyTwo)
{
    auto& o = organ();
    o.divisions[0].available_stop_count = 1;
    o.divisions[0].key_count = 32;
    tick(0, 0, "P01 Bourdon 16", QStringLiteral("0"));
    write_pedal_stops();
    const QStringList lines = lines_of(0);
    ASSERT_EQ(lines.size(), 23 + 32);
    // Key 32 is the eighth note of the third octave, as 32 = 2 * 12 + 8, hence G3.
    EXPECT_EQ(lines.last(), "Pipe032=D:\\Sons\\P01 Bourdon 16\\32-G3.wav");
}

}  // namespace
}  // namespace talverne
