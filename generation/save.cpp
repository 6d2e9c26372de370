// Placeholder until this writer family is built.
#include "generation/save.h"

namespace talverne {
void save_odf() {}
}  // namespace talverne
