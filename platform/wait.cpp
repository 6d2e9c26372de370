#include "platform/wait.h"

#include "platform/clock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>

namespace talverne {

bool wait_serving_events(double limit_seconds, const std::function<bool()>& done)
{
    clock_service& clock = program_clock();
    const double start = clock.elapsed_seconds();
    for (;;) {
        if (done && done())
            return true;
        const double left = limit_seconds - (clock.elapsed_seconds() - start);
        if (left <= 0)
            return false;
        // Any event wakes the loop (and may end the wait); the timer wakes it at the
        // limit when nothing happens.
        const int slice_ms = static_cast<int>(std::clamp(left * 1000.0, 1.0, 1000.0));
        if (!QCoreApplication::instance())
            return false;
        if (!clock.passes_in_real_time()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            continue;
        }
        QTimer wake;
        wake.setSingleShot(true);
        wake.start(slice_ms);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

}  // namespace talverne
