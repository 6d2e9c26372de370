#pragma once
// Tells when control has gone back to this thread's event loop: the number
// changes each time the loop looks for events (to wait for them or to serve
// them), so two reads that see the same number ran in one handler's run.

namespace talverne {

// The current turn of the calling thread's event loop; 0 on a thread with no
// event dispatcher, where no turn can be seen.
unsigned long long event_loop_turn();

}  // namespace talverne
