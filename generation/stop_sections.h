#pragma once
// The stop sections of the four divisions: one walk over a division's slots that
// writes a [StopNNN] section, with one sample line per key, for every ticked slot.

#include "generation/values.h"

#include <QString>

namespace talverne {

// Each clears its division's stops buffer and writes the division's stops.
void write_pedal_stops();
void write_manual1_stops();
void write_manual2_stops();
void write_manual3_stops();

// Appends one stop section to the stops buffer of `division_number`, its
// amplitude taken from that division's `stop_volume`. Values are written
// unchanged; an unset value gives empty text.
void write_stop_section(int division_number, const maybe_int& windchest_group, const QString& midi_key,
                        int stop_number, const maybe_int& key_count, const QString& folder_name,
                        const QString& name, const maybe_int& drawstop_col, const maybe_int& drawstop_row);

}  // namespace talverne
