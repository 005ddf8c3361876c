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
// for B = 2, plus up to 5.7e-14 from the recurrence of e^-(m x), 8e-14 for a B that is not whole), and the
// terms are summed with a compensated (Kahan) sum, whose error is at most 2 eps |R| plus O(n eps^2) times the
// sum of |terms|. That sum is at most K M(f), K = sum of |N_m| / m (2.61 for 25 terms), as M(m f) <= M(f). So
// |computed - R| <= (d + eps) K M(f) + 2 eps |R|, under 3e-13 M(f); and |R| >= M(f) / 100
// wherever the result keeps its truncation (see below).
//
// The truncation. With x = |A f| and m0 the first m (1 for every series of the screens),
// sech y <= 2 e^-y and sech y = 2 e^-y / (1 + e^-2y) give for m > m0
//     M(m f) <= 2^B e^(-B m x) = M(m0 f) (1 + e^(-2 m0 x))^B e^(-B (m - m0) x).
// Let m* be the first dropped m and L <= m* the sample's limit. The dropped terms are distinct m
// at least g apart (g the least gap of the table: 2 for the screens' odd m), so the j-th of them
// is at least m* + j g, each with |N_m| / m <= N / m* (N the largest |N_m|, 4 for 25 terms), and
// together they are at most
//     M(m0 f) (1 + e^(-2 m0 x))^B e^(-B (L - m0) x) W,  W = min(K', N / (L (1 - e^(-B g x)))),
// with K' the sum of |N_m| / m after m0 (1.61 for 25 terms; the geometric bound is the smaller
// from some 50 terms on, and so where the terms are many). A sample keeps m below the least L with
//     B (L - m0) x >= B ln(1 + e^(-2 m0 x)) + ln W + ln(1 / 5e-17)
// (with room for the rounding of the comparison): what it leaves out is under 5e-17 M(m0 f), and
// so under 1e-16 of the result wherever the kept sum is at least M(m0 f) / 2; a sample whose kept
// sum is smaller is summed again without the cut (none of the screens' series: the Coltman sum
// stays near M(f), the square wave's alternating sum of falling terms above 2/3 M(f)). That is the
// guarantee the cut at 1e-18 M(m0 f) with 2^B and K (2.61) in place of the bracket and W and a
// second sum under M(m0 f) / 100 gave before, for a fifth fewer terms where they are many. The
// limit: L1 from the bound with K' (a first one with 2^B for the bracket decides whether a vector
// keeps more than m0 at all, which most keep not, so nothing more is computed for them); then
// with the geometric bound, whose ln W falls with ln L, L2 = h(L1) and L3 = h(L2) for
// h(L) = m0 + (B ln(1 + e^(-2 m0 x)) + ln N - ln(1 - e^(-B g x)) + ln(1 / 5e-17) - ln L) / (B x),
// and L3 holds wherever L2 <= L3 (then ln L2 <= ln L3); the limit is the smaller of L1 and such
// an L3. The logarithms and exponentials here are the kernel's own, so every target, the page
// included, draws the same limits.
// The multiplication recurrence of e^-(m x) and its bounds are in regrouped_series.cpp (kGapSlots,
// near_fractional_value).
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

// The distinct m with N_m != 0 in increasing order, their weights N_m / m and what the
// truncation's bound needs of them.
struct series_terms {
  std::vector<double> m;
  std::vector<double> weight;
  double weight_sum = 0.0;   // K, the sum of |N_m| / m
  double tail_weight = 0.0;  // K', the same after the first m
  double most_count = 0.0;   // N, the largest |N_m| after the first m
  double least_gap = 0.0;    // g, the least gap between neighbouring m
  // Per m, the gap to the m before it in units of 2 when the recurrence of e^-(m x) can take it
  // (an even gap of 2 to 2 kGapSlots), else 0 (the first m, and any other gap: a restart).
  std::vector<uint8_t> gap_slot;
};

// The gaps the recurrence of e^-(m x) keeps a factor e^-(g x) for (regrouped_series.cpp).
constexpr size_t kGapSlots = 64;

// The dropped part of a sample's sum is at most this fraction of M(m0 f).
constexpr double kDroppedFraction = 5e-17;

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
// finite and not negative, with the truncation above; first_out, where given, gets each sample's
// first term M(m0 x_i) as the sum took it (0 where even that was cut: beyond the zero bound),
// kernel_value's within 1e-13 relative of sech(m0 x_i)^B.
void evaluate(const series_terms& terms, const model_parameters& model, const double* x, size_t count,
              double* out, double* first_out = nullptr);

// As evaluate, with the sums of the terms' derivatives in A and B: fa[i] = sign(A) |f_i|.
void evaluate_with_derivatives(const series_terms& terms, const model_parameters& model, const double* x,
                               const double* fa, size_t count, double* value, double* d_a, double* d_b);

// The vector code this processor runs: "avx512f" (8 doubles a vector), "avx2" (4), "sse2" (2),
// "simd128" (the page's build for WebAssembly SIMD128: 4, two f64x2 vectors) or "baseline" (2,
// lowered to what the target has: the page's scalar build).
[[nodiscard]] const char* vector_target();

// Every target this processor can run, the one of vector_target first.
[[nodiscard]] std::vector<std::string> runnable_targets();

// evaluate on one of runnable_targets() (for the tests and benchmarks: every target gives the
// same bits).
void evaluate_on(std::string_view target, const series_terms& terms, const model_parameters& model,
                 const double* x, size_t count, double* out);

// The m from which the sample of argument x drops its terms (the truncation above; before the
// guard's limit model.zero_from / x), as the vector path computes it.
[[nodiscard]] double term_limit(const series_terms& terms, const model_parameters& model, double x);

// M(x) as the vector path computes it (the same operations, one lane): within 3e-14 relative of
// sech(x)^B for 0 <= x < 708 and 0 <= B <= kMostVectorExponent.
[[nodiscard]] double kernel_value(const model_parameters& model, double x);

}  // namespace core::regrouped
