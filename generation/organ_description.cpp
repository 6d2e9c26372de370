/*
 * Holds the one organ description and the window hooks that the generation code shares, and the
 * constant tables it reads. Both objects are made on first use and handed out by reference, so a
 * change made by one writer is seen by the next. A reset puts fresh values into the same
 * description and leaves the hooks alone.
 */
#include "generation/organ_description.h"

namespace talverne {

// Entries must stay in buffer_id order, since nothing but the position ties a name to its buffer.
const std::array<const char*, buffer_count> buffer_names = {
    "Organ_list",     "Pedal_list",       "Manual1_list",       "Manual2_List",
    "Manual3_list",   "windchest_list",   "Enclosure_List",     "trem_list",
    "Couplers_list",  "div_list",         "General_list",       "Label_list",
    "Pedal_Stops_list", "Manual1_Stops_list", "Manual2_Stops_list", "Manual3_Stops_List",
};

namespace {

organ_description make_fresh()
{
    organ_description o;
    // Slot vectors get their full size here, 20 stops for the pedal and 70 for a manual, and only
    // manuals get tremulant names.
    for (int d = 0; d < 4; ++d) {
        auto& div = o.divisions[d];
        div.stop_slots.assign(d == pedal_division ? pedal_stop_slots : manual_stop_slots, stop_slot{});
        div.coupler_slots.assign(coupler_slot_counts[d], coupler_slot{});
        if (d != pedal_division) {
            div.tremulants[0].tremulant_name = QStringLiteral("Tremulant");
            div.tremulants[1].tremulant_name = QStringLiteral("Tremulant 2");
        }
    }
    return o;
}

organ_description& instance()
{
    static organ_description o = make_fresh();
    return o;
}

}  // namespace

organ_description& organ() { return instance(); }

window_hooks& hooks()
{
    static window_hooks h;
    return h;
}

// Assigns into the existing object, so a reference from organ() stays valid, but references to
// individual stop or coupler slots do not.
void reset_organ() { instance() = make_fresh(); }

const QStringList& note_names()
{
    static const QStringList names = [] {
        static const char* const pitch[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
        QStringList n;
        n << QString();
        // Index 1 gives C1, 13 gives C2, 38 gives C#4 and 61 gives C6.
        for (int i = 1; i <= 61; ++i)
            n << QString::fromLatin1(pitch[(i - 1) % 12]) + QString::number(1 + (i - 1) / 12);
        return n;
    }();
    return names;
}

QString divisional_key(int row, int column)
{
    static const std::array<QString, 4> rows = {QStringLiteral("WXCVBN?./§"), QStringLiteral("QSDFGHJKLM"),
                                                QStringLiteral("AZERTYUIOP"), QStringLiteral("1234567890")};
    // A position outside the 4 by 10 keys yields an empty string instead of an index outside the
    // array.
    if (row < 0 || row > 3 || column < 0 || column > 9)
        return QString();
    return rows[row].mid(column, 1);
}

const QString& separator_line()
{
    static const QString line = QStringLiteral(";") + QString(76, QLatin1Char('#'));
    return line;
}

void append_framed_title(section_buffer& out, const QString& title)
{
    out.append(separator_line());
    out.append(title);
    out.append(separator_line());
}

}  // namespace talverne
