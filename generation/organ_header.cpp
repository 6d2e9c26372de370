// Placeholder until this writer family is built.
#include "generation/organ_header.h"

namespace talverne {
void count_labels() {}
void write_organ_section() {}
}  // namespace talverne
