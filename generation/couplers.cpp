// Placeholder until this writer family is built.
#include "generation/couplers.h"

namespace talverne {
void write_couplers() {}
}  // namespace talverne
