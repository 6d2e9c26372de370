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
};

void set_clock_service(std::unique_ptr<clock_service> service);  // null restores the system clock
clock_service& program_clock();

}  // namespace talverne
