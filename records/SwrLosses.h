#pragma once
// What an SWR reading means for the line: the reflection coefficient's magnitude, the return
// loss and the mismatch loss, as the graph's tooltip and the CSV export give them.
//
//   |G| = |SWR - 1| / (SWR + 1), return loss = -20 log10 |G|, mismatch loss = -10 log10(1 - |G|^2)
//
// A hand-typed SWR below 1 is taken as its mirror above 1 (the absolute value), which is the
// same |G|. A perfect match (SWR exactly 1) has no reflection and so an infinite return loss:
// returnLossDb is then empty, never infinity, so no caller writes "inf" or NaN into a file.

#include <optional>

struct SwrLosses
{
    double reflection = 0;              // |G|, 0 <= |G| < 1
    std::optional<double> returnLossDb; // empty for a perfect match
    double mismatchLossDb = 0;          // >= 0, finite
};

// Nothing for an SWR that is not a finite number above zero.
std::optional<SwrLosses> swrLosses(double swr);
