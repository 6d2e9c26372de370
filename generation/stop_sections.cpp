// One walk serves the four divisions; `stop_walks` holds what differs between them.
#include "generation/stop_sections.h"

#include "generation/drawstop_placement.h"
#include "generation/organ_description.h"
#include "generation/settings_file.h"
#include "generation/stop_midi_key.h"

#include <QStringBuilder>
#include <algorithm>
#include <array>
#include <limits>

namespace talverne {

namespace {

enum class slot_range {
    below_available,    // slots 0 .. available_stop_count - 1
    through_available,  // slots 0 .. available_stop_count, never past the last slot
};

enum class name_trim {
    first_four,       // the folder name less its first four characters
    stop_list_count,  // less as many as the stop list's [trim] char says
};

enum class group_rule {
    division_group,     // the group the driver wrote last
    plain_plus_flag,    // the division's plain group, or its group with tremulant when flagged
};

struct stop_walk {
    division_number division;
    buffer_id buffer;
    slot_range range;
    int base;  // the first stop is base + 1
    name_trim trim;
    group_rule group;
};

constexpr std::array<stop_walk, 4> stop_walks = {{
    {pedal_division, Pedal_Stops_list, slot_range::below_available, 0, name_trim::first_four,
     group_rule::division_group},
    {grand_orgue, Manual1_Stops_list, slot_range::through_available, 100, name_trim::stop_list_count,
     group_rule::plain_plus_flag},
    {positif, Manual2_Stops_list, slot_range::through_available, 200, name_trim::stop_list_count,
     group_rule::plain_plus_flag},
    {recit, Manual3_Stops_List, slot_range::through_available, 300, name_trim::stop_list_count,
     group_rule::plain_plus_flag},
}};

// The last slot index the walk visits (below 0: none).
int last_slot(const stop_walk& walk, const division_settings& div)
{
    const int available = num(div.available_stop_count);
    const int last = walk.range == slot_range::below_available ? available - 1 : available;
    return std::min(last, static_cast<int>(div.stop_slots.size()) - 1);
}

// A folder name less its first `count` characters; a count at or beyond the
// name's length leaves nothing, a count of 0 or less keeps the whole name.
QString without_first(const QString& folder_name, int count)
{
    return count <= 0 ? folder_name : folder_name.mid(count);
}

// How many leading characters a manual stop's name drops: the stop list's
// [trim] char, read afresh for every stop; a stop list without a whole number
// there drops none.
int stop_list_trim()
{
    const std::optional<whole_number> n =
        read_whole_number(read_stop_list_value(QStringLiteral("trim"), QStringLiteral("char")));
    return n ? n->held_to(0, std::numeric_limits<int>::max()) : 0;
}

QString stop_name_for(const stop_walk& walk, const QString& folder_name)
{
    return without_first(folder_name, walk.trim == name_trim::first_four ? 4 : stop_list_trim());
}

bool has_tremulant_in_use(const division_settings& div)
{
    return div.tremulants[0].tremulant_in_use || div.tremulants[1].tremulant_in_use;
}

// A flagged stop sounds on the group with tremulant, which exists only when one
// of the division's tremulants is in use; otherwise it stays on the plain group.
maybe_int windchest_group_for(const stop_walk& walk, const division_settings& div, const stop_slot& slot)
{
    const maybe_int& current = organ().counters.windchest_count;
    if (walk.group == group_rule::division_group)
        return current;
    const bool with_tremulant = has_tremulant_in_use(div);
    const int plain_group = num(current) - (with_tremulant ? 1 : 0);
    const bool flagged = slot.tremulant_flag == QStringLiteral("1");
    return plain_group + (flagged && with_tremulant ? 1 : 0);
}

void write_division_stops(const stop_walk& walk)
{
    auto& o = organ();
    o.buffer(walk.buffer).clear();
    const division_settings& div = o.divisions[walk.division];
    int n = 1;
    for (int i = 0; i <= last_slot(walk, div); ++i) {
        const stop_slot& slot = div.stop_slots[static_cast<size_t>(i)];
        if (!slot.stop_selected)
            continue;
        const QString folder_name = slot.stop_name;
        QString name = stop_name_for(walk, folder_name);
        const QString midi_key = stop_midi_key(walk.division, name);  // leaves `name` lower-cased
        place_from_grid(slot.grid_cell, name);
        write_stop_section(walk.division, windchest_group_for(walk, div, slot), midi_key, walk.base + n,
                           div.key_count, folder_name, name, o.counters.placed_col, o.counters.placed_row);
        ++n;
    }
}

// The parts of key k's pipe line that do not depend on the stop: "PipeNNN=" and
// "\NN-<note>.wav". Made once for the keys a division can have, since every stop
// writes one line per key.
struct pipe_key_text {
    QString head;
    QString tail;
};

pipe_key_text make_pipe_key_text(int k)
{
    return {QStringLiteral("Pipe") % three_digits(k) % QStringLiteral("="),
            QStringLiteral("\\") % two_digits(k) % QStringLiteral("-") % note_names().value(k) % QStringLiteral(".wav")};
}

// Key k's parts from the table of keys 0 to 61, or made into `spare` for any other k.
const pipe_key_text& pipe_key(int k, pipe_key_text& spare)
{
    static const std::vector<pipe_key_text> keys = [] {
        std::vector<pipe_key_text> t;
        for (int i = 0; i < note_names().size(); ++i)
            t.push_back(make_pipe_key_text(i));
        return t;
    }();
    if (k >= 0 && k < static_cast<int>(keys.size()))
        return keys[static_cast<size_t>(k)];
    spare = make_pipe_key_text(k);
    return spare;
}

void append_pipe_line(section_buffer& out, int k, const QString& folder_name)
{
    pipe_key_text spare;
    const pipe_key_text& key = pipe_key(k, spare);
    out.append(key.head % organ().main.sample_root % folder_name % key.tail);
}

}  // namespace

void write_stop_section(int division_number, const maybe_int& windchest_group, const QString& midi_key,
                        int stop_number, const maybe_int& key_count, const QString& folder_name,
                        const QString& name, const maybe_int& drawstop_col, const maybe_int& drawstop_row)
{
    if (division_number < 0 || division_number >= static_cast<int>(stop_walks.size()))
        return;
    auto& o = organ();
    section_buffer& out = o.buffer(stop_walks[static_cast<size_t>(division_number)].buffer);
    const QString keys = plain(key_count);
    out.append(QStringLiteral(" "));
    out.append(QStringLiteral("[Stop") % three_digits(stop_number) % QStringLiteral("]"));
    out.append(QStringLiteral("Name=") % name);
    out.append(QStringLiteral("NumberOfLogicalPipes =") % keys);
    out.append(QStringLiteral("NumberOfAccessiblePipes =") % keys);
    out.append(QStringLiteral("FirstAccessiblePipeLogicalPipeNumber = 1"));
    out.append(QStringLiteral("FirstAccessiblePipeLogicalKeyNumber = 1"));
    out.append(QStringLiteral("Comments="));
    out.append(QStringLiteral("WindchestGroup = ") % plain(windchest_group));
    out.append(QStringLiteral("Percussive = N"));
    out.append(QStringLiteral("DefaultToEngaged = N"));
    out.append(QStringLiteral("DisplayInInvertedState = N"));
    out.append(QStringLiteral("StopControlMIDIKeyNumber = ") % midi_key);
    out.append(QStringLiteral("ShortcutKey = "));
    out.append(QStringLiteral("DispDrawstopCol = ") % plain(drawstop_col));
    out.append(QStringLiteral("DispDrawstopRow = ") % plain(drawstop_row));
    out.append(QStringLiteral("DispLabelColour = Black"));
    out.append(QStringLiteral("DispLabelFontSize = Normal"));
    out.append(QStringLiteral("Displayed = Y"));
    out.append(QStringLiteral("DispImageNum = ") % plain(o.console.button_style));
    out.append(QStringLiteral("AmplitudeLevel = ") % plain(o.divisions[static_cast<size_t>(division_number)].stop_volume));
    out.append(QStringLiteral("DispKeyLabelOnLeft = N"));
    out.append(QStringLiteral(" "));
    for (int k = 1; k <= num(key_count); ++k)
        append_pipe_line(out, k, folder_name);
}

void write_pedal_stops() { write_division_stops(stop_walks[pedal_division]); }
void write_manual1_stops() { write_division_stops(stop_walks[grand_orgue]); }
void write_manual2_stops() { write_division_stops(stop_walks[positif]); }
void write_manual3_stops() { write_division_stops(stop_walks[recit]); }

}  // namespace talverne
