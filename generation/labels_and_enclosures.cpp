// Placeholder until this writer family is built.
#include "generation/labels_and_enclosures.h"

namespace talverne {
void write_division_label(const QString&, const QString&, const QString&, const QString&, const QString&,
                          const QString&) {}
void write_free_labels() {}
void write_enclosures() {}
}  // namespace talverne
