// The model MTF of the simulated system, M(f) = [sech(A f)]^B, and the sample grid of the curves.
#pragma once

#include <cstdint>
#include <span>

namespace core {

// a in mm, f in c/mm. sech is even, so a negative A (or f) gives the value of |A f|; the
// exponentials therefore never overflow. 0 when |A f| >= 700 or the value is 1.0E-300 or less.
[[nodiscard]] double mtf_model(double a, double b, double f);

// grid[i] = i * step + low for i = 0 .. n (n + 1 values), step = (high - low) / n, which it
// returns. With n = 0 the grid is the single value low and the step 0.
double frequency_grid(double low, double high, int32_t n, std::span<double> grid);

}  // namespace core
