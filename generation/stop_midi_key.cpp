// Placeholder until this writer family is built.
#include "generation/stop_midi_key.h"

namespace talverne {
QString stop_midi_key(int, QString& name) { name = name.toLower(); return {}; }
}  // namespace talverne
