#pragma once
// The one wait of the program: serves user events until `done` says so or the
// limit has passed on the program clock. It blocks on the event loop between
// events, so it never spins a core.

#include <functional>

namespace talverne {

// Returns true when `done` ended the wait, false at the time limit.
bool wait_serving_events(double limit_seconds, const std::function<bool()>& done = {});

}  // namespace talverne
