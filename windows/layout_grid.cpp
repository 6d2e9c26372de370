#include "windows/layout_grid.h"

namespace talverne {

LayoutGrid::LayoutGrid() { setObjectName(QStringLiteral("GRILLE")); }
void LayoutGrid::show_modal() {}
void LayoutGrid::show_modeless() { show(); }

}  // namespace talverne
