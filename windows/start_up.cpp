// Placeholder until the start-up is built.
#include "windows/start_up.h"

#include "windows/main_window.h"
#include "windows/window_registry.h"

namespace talverne {

void install_window_services() {}

void start_up() { main_window().show(); }

}  // namespace talverne
