#pragma once

#include <QString>

namespace talverne {

// The division's MIDI key for a stop name, as plain decimal text or empty when no
// row matches; `name` is left lower-cased.
QString stop_midi_key(int division_number, QString& name);

}  // namespace talverne
