// Placeholder until this writer family is built.
#include "generation/drawstop_placement.h"

namespace talverne {
void count_grid_layout() {}
void place_from_grid(const QString&, const QString&) {}
}  // namespace talverne
