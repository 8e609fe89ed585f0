#pragma once
// Time sources: a monotonic clock for animation frames (never runs backwards, also not at
// midnight) and a pseudo-random source that tests can seed.

#include <cstdint>
#include <functional>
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
    void seed(std::uint32_t seed);
    double next();

private:
    std::mt19937 m_engine;
};

// While a handler is installed, every seeding from the clock takes its seed instead, so that
// a window that seeds its own source draws the same numbers on every run (tests). Returns the
// handler it replaces; an empty handler puts the clock back (platform/Seam.h).
using ClockSeedHandler = std::function<std::uint32_t()>;
ClockSeedHandler setClockSeedHandler(ClockSeedHandler handler);

} // namespace platform
