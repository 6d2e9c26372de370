// Placeholder until this writer family is built.
#include "generation/tremulant_sections.h"

namespace talverne {
void write_tremulant_header() {}
void write_tremulant_section(const QString&, int, const maybe_int&, const maybe_int&, const maybe_int&,
                             const maybe_int&) {}
}  // namespace talverne
