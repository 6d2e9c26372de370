#include "platform/clock.h"

#include <QDateTime>
#include <QElapsedTimer>

namespace talverne {

namespace {

class system_clock : public clock_service {
public:
    system_clock() { timer_.start(); }
    double elapsed_seconds() override { return timer_.nsecsElapsed() / 1e9; }
    int current_year() override { return QDate::currentDate().year(); }
    double seconds_since_midnight() override { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; }

private:
    QElapsedTimer timer_;
};

std::unique_ptr<clock_service>& current()
{
    static std::unique_ptr<clock_service> c = std::make_unique<system_clock>();
    return c;
}

}  // namespace

void set_clock_service(std::unique_ptr<clock_service> service)
{
    current() = service ? std::move(service) : std::make_unique<system_clock>();
}

clock_service& program_clock() { return *current(); }

}  // namespace talverne
