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

RandomSource::RandomSource()
{
    seedFromClock();
}

RandomSource::RandomSource(std::uint32_t seed) : m_engine(seed) {}

void RandomSource::seedFromClock()
{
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
