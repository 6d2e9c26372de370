#pragma once
// The one clock of the program: elapsed time for the waits, the current year for
// the header, seconds since midnight for the random seed. Tests install a fake.

#include <memory>

namespace talverne {

class clock_service {
public:
    virtual ~clock_service() = default;
    virtual double elapsed_seconds() = 0;  // monotonic, from an arbitrary origin
    virtual int current_year() = 0;
    virtual double seconds_since_midnight() = 0;
    // False for a test clock that moves by itself: waits then serve pending events
    // without blocking, so a 10000-second wait passes at once.
    virtual bool passes_in_real_time() { return true; }
};

void set_clock_service(std::unique_ptr<clock_service> service);  // null restores the system clock
clock_service& program_clock();

}  // namespace talverne
