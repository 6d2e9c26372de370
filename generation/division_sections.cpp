// Placeholder until this writer family is built.
#include "generation/division_sections.h"

namespace talverne {
void write_pedal_section() {}
void write_manual1_section() {}
void write_manual2_section() {}
void write_manual3_section() {}
}  // namespace talverne
