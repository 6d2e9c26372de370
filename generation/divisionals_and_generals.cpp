// Placeholder until this writer family is built.
#include "generation/divisionals_and_generals.h"

namespace talverne {
void write_divisionals(int, const maybe_int&, const maybe_int&) {}
void write_generals() {}
}  // namespace talverne
