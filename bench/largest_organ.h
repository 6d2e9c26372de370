#pragma once
// The largest organ the windows allow, put straight into the records: pedal of
// 20 stops and 32 keys, three manuals of 70 stops and 61 keys, 8 divisionals
// per division, 30 generals, every coupler ticked and placed, both tremulants of
// each manual in use. `program_folder` gets the stop list the build reads.

#include <QString>

namespace talverne::bench {

void describe_largest_organ(const QString& program_folder);

}  // namespace talverne::bench
