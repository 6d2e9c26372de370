#pragma once

#include <QString>

namespace talverne {

void count_grid_layout();
// Sets `placed_col` and `placed_row` from the cell; for an empty cell reports the
// item by `name` and leaves both unchanged.
void place_from_grid(const QString& cell, const QString& name);

}  // namespace talverne
