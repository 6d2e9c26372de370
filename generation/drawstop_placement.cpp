// Turns the layout grid into drawstop columns and rows. Grid columns and rows in
// which nothing is placed are skipped, so the player's console has exactly as
// many drawstop columns and rows as the layout fills.
//
// Cells 0..79 are the two jambs: grid column = cell / 10, grid row = cell % 10.
// Cells 80..119 are the area above the keyboards: top row = (cell - 80) / 10,
// top column = cell % 10.
#include "generation/drawstop_placement.h"

#include "generation/organ_description.h"
#include "platform/message_box.h"

namespace talverne {

namespace {

constexpr int main_area_end = 80;
constexpr int grid_column_count = 8;
constexpr int grid_row_count = 10;
constexpr int top_row_count = 4;
constexpr int top_column_count = 10;

// Which text of a cell tells whether it is used: the counts look at the
// marker, the placement of an item at the label.
using cell_text = QString layout_cell::*;

bool cell_used(int cell, cell_text text)
{
    return !(organ().layout_cells[cell].*text).isEmpty();
}

bool grid_column_used(int j, cell_text text)
{
    for (int r = 0; r < grid_row_count; ++r)
        if (cell_used(10 * j + r, text))
            return true;
    return false;
}

bool grid_row_used(int r, cell_text text)
{
    for (int j = 0; j < grid_column_count; ++j)
        if (cell_used(10 * j + r, text))
            return true;
    return false;
}

bool top_row_used(int s, cell_text text)
{
    for (int q = 0; q < top_column_count; ++q)
        if (cell_used(main_area_end + 10 * s + q, text))
            return true;
    return false;
}

bool top_column_used(int q, cell_text text)
{
    for (int s = 0; s < top_row_count; ++s)
        if (cell_used(main_area_end + 10 * s + q, text))
            return true;
    return false;
}

// The number of used lines among 0..last (none when last is below 0).
int used_lines(bool (*used)(int, cell_text), int last, cell_text text)
{
    int n = 0;
    for (int i = 0; i <= last; ++i)
        if (used(i, text))
            ++n;
    return n;
}

}  // namespace

void count_grid_layout()
{
    const cell_text marker = &layout_cell::cell_marker;
    auto& c = organ().counters;
    c.grid_cols = used_lines(grid_column_used, grid_column_count - 1, marker);
    c.grid_rows = used_lines(grid_row_used, grid_row_count - 1, marker);
    c.grid_extra_rows = used_lines(top_row_used, top_row_count - 1, marker);
    c.grid_extra_cols = used_lines(top_column_used, top_column_count - 1, marker);
}

void place_from_grid(const QString& cell, const QString& name)
{
    // A grid cell is empty or "0".."119"; anything else is taken as not placed
    // rather than read outside the grid.
    const std::optional<int> n = whole_number_in(cell, 0, layout_cell_count - 1);
    if (!n) {
        show_message(name + QStringLiteral(" n'a pas été placé sur la grille"));
        return;
    }
    const cell_text label = &layout_cell::cell_label;
    auto& c = organ().counters;
    if (*n < main_area_end) {
        c.placed_col = 1 + used_lines(grid_column_used, *n / 10 - 1, label);
        c.placed_row = used_lines(grid_row_used, *n % 10, label);
    } else {
        c.placed_col = used_lines(top_column_used, *n % 10, label);
        c.placed_row = 100 + used_lines(top_row_used, (*n - main_area_end) / 10 - 1, label);
    }
}

}  // namespace talverne
