// Coltman's series regrouped by the product of harmonic and multiplier, and its evaluation across
// samples in vectors (SSE2, AVX2 or AVX-512, chosen when the program starts; the scalar lowering of
// the same operations elsewhere). Used by model_kernel.cpp; see coltman_reconstruction there.
//
// The regrouping. Term j of the series with n terms is (pi/4) S(|c_j| f) / c_j and S(g) is
// (4/pi) sum over h < 100 of (-1)^h M(k_h g) / k_h with k_h = 2h + 1. Every term of the double sum
// is therefore sign(c_j) (-1)^h M(m f) / m with m = k_h |c_j|, and
//     R(f) = sum over distinct m of (N_m / m) M(m f),  N_m = sum of sign(c_j) (-1)^h over k_h |c_j| = m,
// an identity with exact integers N_m (the constants 4/pi and pi/4 cancel exactly here; the
// definition multiplies their roundings, a relative 2e-16). For the 25 terms of the screens, 1,621
// distinct m give 1,445 with N_m != 0, |N_m| <= 4, and the first after m = 1 is m = 61: the lower
// ones cancel (Moebius), so R(f) = M(f) + sum over m >= 61, and the sum is dominated by its first
// term instead of cancelling. Rounding: each weight N_m / m is within half an ulp, each model value
// within a relative error d (d < 1e-13 where the value is above 1e-15: kernel_value below, 3e-15
// for B = 2, plus up to 5.7e-14 from the recurrence of a whole B), and the terms are summed with a
// compensated (Kahan) sum, whose error is at most 2 eps |R| plus O(n eps^2) times the sum of
// |terms|. That sum is at most K M(f), K = sum of |N_m| / m (2.61 for 25 terms), as M(m f) <= M(f). So
// |computed - R| <= (d + eps) K M(f) + 2 eps |R|, under 3e-13 M(f); and |R| >= M(f) / 100
// wherever the result keeps its truncation (see below).
//
// The truncation. With x = |A f| and m0 the first m (1 for every series of the screens),
// cosh(m x) >= e^(m x) / 2 and cosh(m0 x) <= e^(m0 x) give for m > m0
//     M(m f) / M(m0 f) = (cosh m0 x / cosh m x)^B <= 2^B e^(-B (m - m0) x),
// so every term from m on is below 2^B e^(-B (m - m0) x) M(m0 f) |N_m| / m and their total below
// 2^B e^(-B (m* - m0) x) K M(m0 f) for the first dropped m*. A sample stops at the first m with
// B (m - m0) x >= T = B ln 2 + ln K + ln 1e18 (plus a relative 1e-9 for the rounding of the
// comparison): what it leaves out is under 1e-18 M(m0 f). Where the kept sum is under M(m0 f) / 100
// in size that bound is not small beside the result, and the sample is summed again without the
// cut.
// The multiplication recurrence of a whole B and its bound are in regrouped_series.cpp (kGapTable).
// Beyond model_zero_argument the model is 0 anyway (under the 1.0E-300 floor), and no term from there
// is kept either way. Whether a term is kept depends only on its own sample, never on the other
// samples of its vector, so every result is the same however the samples are grouped or split.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace core::regrouped {

// The distinct m with N_m != 0 in increasing order, their weights N_m / m and the cut T without
// its B ln 2 part.
struct series_terms {
  std::vector<double> m;
  std::vector<double> weight;
  double weight_sum = 0.0;  // K
  double cut_base = 0.0;    // ln K + ln 1e18
};

// The terms of the series with these multipliers (whole numbers, none 0). Empty for no multipliers.
[[nodiscard]] series_terms make_series_terms(std::span<const double> multipliers);

// The terms of S (the 100 odd harmonics, weights (-1)^h / k): the series of the single multiplier 1.
[[nodiscard]] const series_terms& square_wave_terms();

// The terms of the first n of the 25 multipliers of init_coltman_multipliers (n from 1 to 25),
// built once.
[[nodiscard]] const series_terms& standard_series_terms(int32_t n);

// Exponents from 0 up to this take the vector path; beyond it the exponent multiplies the last-bit
// errors of the vector exp and log into more than the tolerance allows.
constexpr double kMostVectorExponent = 64.0;

struct model_parameters {
  double b;
  double zero_from;  // model_zero_argument(b)
  int32_t power;     // b when a whole number from 1 to 16, else 0
};

// out[i] = sum over the kept terms of weight * M(m x_i) for count arguments x_i = |A f_i|, each
// finite and not negative, with the truncation above.
void evaluate(const series_terms& terms, const model_parameters& model, const double* x, size_t count,
              double* out);

// As evaluate, with the sums of the terms' derivatives in A and B: fa[i] = sign(A) |f_i|.
void evaluate_with_derivatives(const series_terms& terms, const model_parameters& model, const double* x,
                               const double* fa, size_t count, double* value, double* d_a, double* d_b);

// The vector code this processor runs: "avx512f" (8 doubles a vector), "avx2" (4), "sse2" (2), or
// "baseline" (2, lowered to what the target has, as on the page).
[[nodiscard]] const char* vector_target();

// Every target this processor can run, the one of vector_target first.
[[nodiscard]] std::vector<std::string> runnable_targets();

// evaluate on one of runnable_targets() (for the tests and benchmarks: every target gives the
// same bits).
void evaluate_on(std::string_view target, const series_terms& terms, const model_parameters& model,
                 const double* x, size_t count, double* out);

// M(x) as the vector path computes it (the same operations, one lane): within 3e-14 relative of
// sech(x)^B for 0 <= x < 708 and 0 <= B <= kMostVectorExponent.
[[nodiscard]] double kernel_value(const model_parameters& model, double x);

}  // namespace core::regrouped
