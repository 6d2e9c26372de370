#include "windows/division_window.h"

namespace talverne {

DivisionWindow::DivisionWindow(int division_number) : division_(division_number)
{
    static const char* const names[4] = {"Pedal", "Manual1", "Manual2", "Manual3"};
    setObjectName(QString::fromLatin1(names[division_number]));
}

void DivisionWindow::set_stop_selected(int, bool) {}

}  // namespace talverne
