/*
 * One shared Mersenne Twister; shifting out a bit keeps each draw a non-negative int.
 */
#include "engine/random.h"

#include <random>

namespace {
std::mt19937 gGenerator(5489u);
}  // namespace

void SeedRandom(std::uint32_t seed) { gGenerator.seed(seed); }

int DrawRandom() { return static_cast<int>(gGenerator() >> 1); }

int RandomBelow(int n) { return n <= 0 ? 0 : DrawRandom() % n; }
