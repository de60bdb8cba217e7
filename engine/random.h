// The one random generator of the program: the shuffles, cuts, the first
// dealer and the gathering of tricks draw from it. Seeded from the clock at
// start-up; tests and benchmarks seed it themselves.
#pragma once

#include <cstdint>

void SeedRandom(std::uint32_t seed);
// A non-negative 31-bit integer.
int DrawRandom();
// DrawRandom() mod n; 0 when n is 0 or less.
int RandomBelow(int n);
