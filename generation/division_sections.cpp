/*
 * Writes the four keyboard sections, each into its own buffer, through one shared routine. A table
 * entry per division supplies the fixed texts and small format differences, while counts and names
 * come from the organ description. The section only refers to stops, couplers and divisionals by
 * number, so its numbering must match that of the code writing those sections: 100 x division + k
 * for stops, 10 x division + k for the other two. The list of ticked stop slots is also open to
 * other callers, so that both sides can count stops alike.
 */
#include "generation/division_sections.h"

#include "generation/labels_and_enclosures.h"
#include "generation/organ_description.h"

#include <QStringBuilder>
#include <algorithm>

namespace talverne {

namespace {

// What differs between the four keyboard sections.
struct division_kind {
    buffer_id buffer;
    const char* title;
    const char* name_line;
    const char* fixed_manual;   // the pedal's header number; a manual writes its `manual_number`
    bool comment_counts_stops;  // "Comments=" + stop count + " jeux."
    const char* count_equals;   // between key and value of the logical-keys and stop-count lines
    bool tremulant_reference;   // "Tremulant001 = 1"
    bool keys_inverted_first;   // "DispKeyColourInverted = N" before the divisional references
    int coupler_references;     // 6 fixed; the Grand Orgue refers to its 7th and 8th too, when ticked
};

// Indexed by division number, so the order must stay pedal, Grand Orgue, Positif, Récit.
const division_kind kinds[4] = {
    {Pedal_list, "; PEDALIER", "Name=PEDAL", "000", true, " =", false, true, 6},
    {Manual1_list, "; GRAND-ORGUE", "Name=Grand Orgue (I)", nullptr, false, " = ", true, true, 8},
    {Manual2_List, "; POSITIF", "Name=Positif (II)", nullptr, false, " = ", true, false, 6},
    {Manual3_list, "; RECIT", "Name=Récit (III)", nullptr, false, " = ", true, false, 6},
};

constexpr int fixed_coupler_references = 6;

QString q(const char* text) { return QString::fromUtf8(text); }

// A MIDI input number that is a whole number is written in three digits; any
// other text goes in as it stands.
QString midi_input_text(const QString& text)
{
    const std::optional<whole_number> n = read_whole_number(text);
    return n ? n->padded(3) : text;
}

// k counts ticked slots, not slot positions: if slots 0 and 3 of the Grand Orgue are ticked, the
// lines are Stop001=101 and Stop002=102.
void write_stop_references(section_buffer& out, int d)
{
    const auto& stops = organ().divisions[d].stop_slots;
    int k = 0;
    for (int slot : referenced_stop_slots(d)) {
        ++k;
        // The text after the semicolon is the stop name without its first four characters; a name
        // of four or fewer leaves it empty.
        out.append(QStringLiteral("Stop") % three_digits(k) % QStringLiteral("=") % three_digits(100 * d + k) %
                   QStringLiteral(" ; ") % stops[static_cast<size_t>(slot)].stop_name.mid(4));
    }
}

// The first six lines are written even when fewer couplers are ticked; the NumberOfCouplers line
// carries the real count. With 7 ticked, the Grand Orgue stops at Coupler007=017; with 8 it goes
// on to 018.
void write_coupler_references(section_buffer& out, int d, const division_kind& kind)
{
    const int ticked = num(organ().divisions[d].coupler_count);
    for (int j = 1; j <= kind.coupler_references; ++j) {
        if (j > fixed_coupler_references && j > ticked)
            break;
        out.append(QStringLiteral("Coupler") % three_digits(j) % QStringLiteral("=") % three_digits(10 * d + j));
    }
}

// The numbers follow the division, not the manual: a Récit playing as manual 2 still refers to 031
// onwards, which is where write_divisional numbers its sections. An unset count gives no reference
// lines, but the colour line is written either way.
void write_divisional_references(section_buffer& out, int d, const division_kind& kind)
{
    const QString inverted = QStringLiteral("DispKeyColourInverted = N");
    if (kind.keys_inverted_first)
        out.append(inverted);
    const int count = num(organ().divisions[d].divisional_count);
    for (int i = 1; i <= count; ++i)
        out.append(QStringLiteral("Divisional") % three_digits(i) % QStringLiteral("=") % three_digits(10 * d + i));
    if (!kind.keys_inverted_first)
        out.append(inverted);
}

void write_division_section(int d)
{
    const division_kind& kind = kinds[d];
    const division_settings& div = organ().divisions[d];
    section_buffer& out = organ().buffer(kind.buffer);
    const QString eq = q(kind.count_equals);

    // Emptied first so that a second build replaces the section instead of adding another copy.
    out.clear();
    append_framed_title(out, q(kind.title));
    // Only this header uses `manual_number`; the references further down are built from the
    // division index d, so the two may differ for the Récit.
    out.append(QStringLiteral("[Manual") % (kind.fixed_manual ? q(kind.fixed_manual) : three_digits(div.manual_number)) %
               QStringLiteral("]"));
    out.append(q(kind.name_line));
    out.append(kind.comment_counts_stops ? QStringLiteral("Comments=") % plain(div.selected_stop_count) % QStringLiteral(" jeux.")
                          : QStringLiteral("Comments="));
    out.append(QStringLiteral("MIDIInputNumber =") % midi_input_text(div.midi_input_number));
    out.append(QStringLiteral("NumberOfLogicalKeys") % eq % plain(div.key_count));
    out.append(QStringLiteral("NumberOfAccessibleKeys = ") % plain(div.key_count));
    out.append(QStringLiteral("FirstAccessibleKeyLogicalKeyNumber = 1"));
    out.append(QStringLiteral("FirstAccessibleKeyMIDINoteNumber = 36"));
    // This count comes from the stored counter, while the lines after it come from a scan of the
    // ticked slots, so the counter has to be kept in step with the boxes.
    out.append(QStringLiteral("NumberOfStops") % eq % plain(div.selected_stop_count));
    write_stop_references(out, d);
    out.append(QStringLiteral("NumberOfCouplers = ") % plain(div.coupler_count));
    write_coupler_references(out, d, kind);
    out.append(QStringLiteral("NumberOfTremulants = 0"));
    if (kind.tremulant_reference)
        out.append(QStringLiteral("Tremulant001 = 1"));
    out.append(QStringLiteral("NumberOfDivisionals = ") % plain(div.divisional_count));
    write_divisional_references(out, d, kind);

    const division_label& label = organ().console.division_labels[static_cast<size_t>(d)];
    write_division_label(label.label_text, QStringLiteral("N"), QStringLiteral("N"), label.label_column,
                         QStringLiteral("0"), QStringLiteral("0"));
    out.append(QStringLiteral("Displayed = Y"));
}

}  // namespace

std::vector<int> referenced_stop_slots(int division)
{
    const division_settings& div = organ().divisions[static_cast<size_t>(division)];
    const int available = num(div.available_stop_count);
    const int last_slot = static_cast<int>(div.stop_slots.size()) - 1;
    // With 12 available stops the pedal scans slots 0 to 11 and a manual 0 to 12. With none, the
    // pedal's limit is -1 and nothing is scanned, while a manual still looks at slot 0. An empty
    // slot list makes the limit -1 for both.
    const int last = std::min(division == pedal_division ? available - 1 : available, last_slot);
    std::vector<int> picked;
    for (int slot = 0; slot <= last; ++slot)
        if (div.stop_slots[static_cast<size_t>(slot)].stop_selected)
            picked.push_back(slot);
    return picked;
}

// These wrappers take no arguments so that they fit the function pointers in the build driver's
// table of division writers.
void write_pedal_section() { write_division_section(pedal_division); }
void write_manual1_section() { write_division_section(grand_orgue); }
void write_manual2_section() { write_division_section(positif); }
void write_manual3_section() { write_division_section(recit); }

}  // namespace talverne
