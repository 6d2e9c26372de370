#pragma once

namespace talverne {

// Installs the real services (message boxes, sound, file dialog) and runs the
// start-up of the main window.
void install_window_services();
void start_up();

}  // namespace talverne
