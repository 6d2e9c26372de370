#pragma once
// The coupler sections: one [CouplerNNN] for every ticked coupler box.

#include "generation/values.h"

#include <QString>
#include <array>

namespace talverne {

// One coupler box of a division window and the coupler it stands for.
struct coupler_row {
    int division;           // division_number of the window
    int box;                // index of the box in its window
    const char* caption;    // shown in the window only
    const char* name;       // written after "name = "
    const char* keyshift;   // "DestinationKeyshift = "
    const char* unison_off; // "UnisonOff = "
    int destination;        // "DestinationManual = "; 0 stands for the build's `recit_manual`
};

// The eighteen boxes in the order they are written: pedal, Grand Orgue, Positif, Récit.
const std::array<coupler_row, 18>& coupler_table();

// The manual number a row sends to.
maybe_int coupler_destination(const coupler_row& row);

void write_couplers();
void write_coupler_section(const QString& name, int number, const QString& keyshift, const QString& unison_off,
                           const maybe_int& destination_manual, const maybe_int& drawstop_row,
                           const maybe_int& drawstop_column);

}  // namespace talverne
