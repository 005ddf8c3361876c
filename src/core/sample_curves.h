// The computations' curves at frequencies the caller chooses instead of on a grid from low to
// high: the same kernel, the same order of summation and the same threads as fill_square_wave_curves
// and fill_coltman_curves, so a sample at a grid frequency gets the grid's value exactly.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/coltman.h"

namespace core {

// model[i] = M(freq[i]).
void model_at(double a, double b, std::span<const double> freq, std::span<double> model);

// square[i] = S(freq[i]), the square-wave response.
void square_wave_at(double a, double b, std::span<const double> freq, std::span<double> square);

// derived[i] = Coltman's reconstruction with the first n multipliers at freq[i] (normalised as
// fill_coltman_curves normalises), model[i] = M(freq[i]); an empty model is not computed (a caller
// that wants the reconstruction alone).
void coltman_at(double a, double b, const std::array<double, kColtmanTableSize>& multipliers, int32_t n,
                bool normalise, std::span<const double> freq, std::span<double> model,
                std::span<double> derived);

}  // namespace core
