/*
 * Checks that wait_serving_events returns false at its limit and true once its condition holds,
 * and that it sleeps in between. The limit is tested on a fake clock, the idling on the real one.
 */
#include "platform/clock.h"
#include "platform/wait.h"
#include "support/fakes.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace talverne {
namespace {

double process_cpu_seconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

TEST(Wait, EndsAtItsLimitOnTheFakeClock)
{
    testing::install_fake_clock(1.0);
    // Each reading moves the clock on by 1 second, so some 10000 readings use up the limit.
    EXPECT_FALSE(wait_serving_events(10000));
    testing::restore_services();
}

TEST(Wait, EndsWhenAnEventSaysSo)
{
    bool answered = false;
    // The timer fires only if the wait serves events.
    QTimer::singleShot(20, [&] { answered = true; });
    EXPECT_TRUE(wait_serving_events(10, [&] { return answered; }));
}

// A wait of two real seconds must leave the core idle, not spin on the clock.
TEST(Wait, DoesNotSpinACore)
{
    set_clock_service(nullptr);
    const double wall_start = program_clock().elapsed_seconds();
    const double cpu_start = process_cpu_seconds();
    wait_serving_events(2.0);
    const double wall = program_clock().elapsed_seconds() - wall_start;
    const double cpu = process_cpu_seconds() - cpu_start;
    EXPECT_GE(wall, 1.9);
    // Over 2 seconds this allows about 0.1 s of processor time.
    EXPECT_LE(cpu / wall, 0.05) << "cpu " << cpu << " s over " << wall << " s";
}

}  // namespace
}  // namespace talverne
