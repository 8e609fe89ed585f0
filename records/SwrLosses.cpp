#include "records/SwrLosses.h"

#include <algorithm>
#include <cmath>

std::optional<SwrLosses> swrLosses(double swr)
{
    if (!std::isfinite(swr) || swr <= 0)
        return std::nullopt;
    SwrLosses losses;
    losses.reflection = std::abs(swr - 1) / (swr + 1);
    // 1 - |G|^2 = 4 SWR / (SWR + 1)^2: written as a difference of logarithms it stays finite
    // for any finite SWR, where 1 - |G|^2 itself would round to 0 for a very large one.
    // Rounding may leave a perfect match a hair below zero.
    const double sum = std::log10(swr + 1);
    constexpr double Log10Of4 = 0.60205999132796239;
    losses.mismatchLossDb = std::max(0.0, 20 * sum - 10 * (Log10Of4 + std::log10(swr)));
    if (swr != 1)
        losses.returnLossDb = 20 * (sum - std::log10(std::abs(swr - 1)));
    return losses;
}
