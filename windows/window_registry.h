#pragma once
// The program's windows, each loaded when it is first touched, as the original
// forms were. Tests call destroy_windows() so every case starts on fresh windows.

#include <QString>
#include <functional>

namespace talverne {

class MainWindow;
class DivisionWindow;
class ConsoleChooser;
class LayoutGrid;

MainWindow& main_window();
DivisionWindow& division_window(int division_number);  // Pedal, Manual1, Manual2, Manual3
ConsoleChooser& console_chooser();
LayoutGrid& layout_grid();

bool main_window_loaded();
bool division_window_loaded(int division_number);
bool console_chooser_loaded();
bool layout_grid_loaded();

// Set by the main window: "Valider" shows a division's stop count in its box caption.
void set_division_box_caption(int division_number, const QString& caption);
void on_division_box_caption(std::function<void(int, const QString&)> handler);

void destroy_windows();

}  // namespace talverne
