/*
 * Serves the time from Qt's clocks through one replaceable slot, which program_clock() reads anew
 * at each call.
 */
#include "platform/clock.h"

#include "platform/service_slot.h"

#include <QDateTime>
#include <QElapsedTimer>

namespace talverne {

namespace {

class system_clock : public clock_service {
public:
    // The timer has no valid reading until started, so elapsed seconds count from this object's
    // construction.
    system_clock() { timer_.start(); }
    double elapsed_seconds() override { return timer_.nsecsElapsed() / 1e9; }
    int current_year() override { return QDate::currentDate().year(); }
    // Dividing by 1000.0 keeps the fraction: 1500 ms gives 1.5.
    double seconds_since_midnight() override { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; }

private:
    QElapsedTimer timer_;
};

using slot = service_slot<clock_service, system_clock>;

}  // namespace

void set_clock_service(std::unique_ptr<clock_service> service) { slot::install(std::move(service)); }

clock_service& program_clock() { return slot::current(); }

}  // namespace talverne
