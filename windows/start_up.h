#pragma once

namespace talverne {

// Installs the real services (message boxes, sound, file dialog) and runs the
// start-up of the main window.
void install_window_services();
void start_up();

// The version banner drawn on the splash picture and appended to the caption.
inline constexpr const char* version_banner = " Version 2.8.8b  ";

}  // namespace talverne
