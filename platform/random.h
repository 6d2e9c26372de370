#pragma once
// The one random generator of the program, seeded from the clock at start-up
// (tests seed it with a fixed value).

#include <cstdint>

namespace talverne {

void seed_random(std::uint32_t seed);
void seed_random_from_clock();

// A draw in [0, 1), as the original program's Rnd.
double random_unit();

// A whole number from lo to hi, both included.
int random_between(int lo, int hi);

}  // namespace talverne
