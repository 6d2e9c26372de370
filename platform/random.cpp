/*
 * Both kinds of draw and the seeding share one function-local engine, so a fixed seed repeats the
 * same sequence of draws.
 */
#include "platform/random.h"

#include "platform/clock.h"

#include <random>

namespace talverne {

namespace {

std::mt19937& generator()
{
    static std::mt19937 g(12345u);
    return g;
}

}  // namespace

void seed_random(std::uint32_t seed) { generator().seed(seed); }

void seed_random_from_clock()
{
    seed_random(static_cast<std::uint32_t>(program_clock().seconds_since_midnight() * 1000.0));
}

double random_unit()
{
    return std::uniform_real_distribution<double>(0.0, 1.0)(generator());
}

int random_between(int lo, int hi)
{
    // An empty or reversed range gives lo without using up a draw; the distribution requires lo <=
    // hi.
    if (hi <= lo)
        return lo;
    return std::uniform_int_distribution<int>(lo, hi)(generator());
}

}  // namespace talverne
