#pragma once
// Time sources: a monotonic clock for animation frames (never runs backwards, also not at
// midnight) and a pseudo-random source that tests can seed.

#include <cstdint>
#include <optional>
#include <random>

namespace platform {

// Seconds on a monotonic clock, from an arbitrary origin.
double monotonicSeconds();

// Lets pending window events run (animations and long loops call it between steps).
void processPendingEvents();

// Uniform numbers 0 <= r < 1.
class RandomSource
{
public:
    RandomSource(); // seeded from the clock
    explicit RandomSource(std::uint32_t seed);
    void seedFromClock();
    // While a seed is set here, every seeding from the clock takes it instead, so that a
    // window that seeds its own source draws the same numbers on every run (tests).
    static void setClockSeedOverride(std::optional<std::uint32_t> seed);
    void seed(std::uint32_t seed);
    double next();

private:
    std::mt19937 m_engine;
};

} // namespace platform
