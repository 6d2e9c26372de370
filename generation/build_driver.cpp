// Placeholder until this writer family is built.
#include "generation/build_driver.h"

namespace talverne {
void build_odf() {}
void write_windchest_group(int, int) {}
}  // namespace talverne
