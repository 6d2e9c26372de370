/*
 * Keeps one lazily created instance of each window in a single static record, with the caption
 * handler beside them. The accessors create on first call, the `_loaded` functions ask without
 * creating, and `destroy_windows()` puts the record back to empty.
 */
#include "windows/window_registry.h"

#include "windows/console_chooser.h"
#include "windows/division_window.h"
#include "windows/layout_grid.h"
#include "windows/main_window.h"

#include <array>

namespace talverne {

namespace {

struct registry {
    MainWindow* main = nullptr;
    std::array<DivisionWindow*, 4> divisions{};
    ConsoleChooser* console = nullptr;
    LayoutGrid* grid = nullptr;
    std::function<void(int, const QString&)> box_caption;
};

registry& reg()
{
    static registry r;
    return r;
}

}  // namespace

MainWindow& main_window()
{
    // The pointer is stored only after the constructor returns, so a constructor that called
    // `main_window()` would find null here and build another.
    if (!reg().main)
        reg().main = new MainWindow();
    return *reg().main;
}

DivisionWindow& division_window(int d)
{
    // `at()` throws for a number outside 0 to 3; -1 becomes a huge `size_t` and throws too.
    auto& slot = reg().divisions.at(static_cast<size_t>(d));
    if (!slot)
        slot = new DivisionWindow(d);
    return *slot;
}

ConsoleChooser& console_chooser()
{
    if (!reg().console)
        reg().console = new ConsoleChooser();
    return *reg().console;
}

LayoutGrid& layout_grid()
{
    if (!reg().grid)
        reg().grid = new LayoutGrid();
    return *reg().grid;
}

bool main_window_loaded() { return reg().main != nullptr; }
bool division_window_loaded(int d) { return reg().divisions.at(static_cast<size_t>(d)) != nullptr; }
bool console_chooser_loaded() { return reg().console != nullptr; }
bool layout_grid_loaded() { return reg().grid != nullptr; }

void set_division_box_caption(int d, const QString& caption)
{
    if (reg().box_caption)
        reg().box_caption(d, caption);
}

void on_division_box_caption(std::function<void(int, const QString&)> handler)
{
    reg().box_caption = std::move(handler);
}

void destroy_windows()
{
    registry& r = reg();
    delete r.grid;
    delete r.console;
    for (auto*& d : r.divisions) {
        delete d;
        d = nullptr;
    }
    delete r.main;
    // Clears the remaining pointers, so the next access builds new windows, and drops the caption
    // handler, so captions are ignored until one is set again.
    r = registry{};
}

}  // namespace talverne
