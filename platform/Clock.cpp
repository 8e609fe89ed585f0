/*
 * Supplies the monotonic clock and event pumping, plus a Mersenne Twister random source whose
 * seeding from the clock a handler can replace.
 */
#include "platform/Clock.h"

#include "platform/Seam.h"

#include <QCoreApplication>
#include <chrono>
#include <utility>

namespace platform {

double monotonicSeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void processPendingEvents()
{
    QCoreApplication::processEvents();
}

namespace {
using ClockSeedSeam = Seam<struct ClockSeedSeamTag, std::uint32_t()>;
} // namespace

ClockSeedHandler setClockSeedHandler(ClockSeedHandler handler)
{
    return ClockSeedSeam::replace(std::move(handler));
}

RandomSource::RandomSource()
{
    seedFromClock();
}

RandomSource::RandomSource(std::uint32_t seed) : m_engine(seed) {}

void RandomSource::seedFromClock()
{
    // The constructor also seeds through here, so an installed handler fixes the numbers from the
    // first draw.
    if (ClockSeedSeam::isSet()) {
        m_engine.seed(ClockSeedSeam::call());
        return;
    }
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    // Folds the tick count's upper bits onto its lower ones before keeping 32 bits, so the upper
    // bits also vary the seed.
    m_engine.seed(static_cast<std::uint32_t>(ticks ^ (ticks >> 32)));
}

void RandomSource::seed(std::uint32_t seed)
{
    m_engine.seed(seed);
}

double RandomSource::next()
{
    // 32 random bits scaled into [0, 1): the largest draw stays below 1.
    return static_cast<double>(m_engine()) / 4294967296.0;
}

} // namespace platform
