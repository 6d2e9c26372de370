#pragma once
// The largest organ the windows allow, put straight into the records: pedal of
// 20 stops and 32 keys, three manuals of 70 stops and 61 keys, 8 divisionals
// per division, 30 generals, every coupler ticked and placed, both tremulants of
// each manual in use. `program_folder` gets the stop list the build reads.
// A smaller organ of the same make keeps fewer stops, divisionals and generals.

#include "generation/organ_description.h"

#include <QString>

namespace talverne::bench {

struct organ_size {
    int pedal_stops = pedal_stop_slots;
    int manual_stops = manual_stop_slots;
    int divisionals = 8;  // per division
    int generals = 30;
};

void describe_largest_organ(const QString& program_folder, const organ_size& size = {});

}  // namespace talverne::bench
