#pragma once
// Which of the program's windows was active before the one now activated. A
// window of the program counts as activated only when the user turns to it from
// another of them: coming back to it from a message box or from another program
// (it was itself the last one active) activates nothing.

class QWidget;

namespace talverne {

// Starts following the activations (once a QApplication exists); later calls do nothing.
void track_window_activation();

// Called from `w`'s own WindowActivate handling: whether the window active
// before it was another plain window of the program.
bool turned_to_from_program_window(const QWidget* w);

}  // namespace talverne
