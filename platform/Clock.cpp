#include "platform/Clock.h"

#include <QCoreApplication>
#include <chrono>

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
std::optional<std::uint32_t> clockSeedOverride;
}

RandomSource::RandomSource()
{
    seedFromClock();
}

RandomSource::RandomSource(std::uint32_t seed) : m_engine(seed) {}

void RandomSource::setClockSeedOverride(std::optional<std::uint32_t> seed)
{
    clockSeedOverride = seed;
}

void RandomSource::seedFromClock()
{
    if (clockSeedOverride) {
        m_engine.seed(*clockSeedOverride);
        return;
    }
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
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
