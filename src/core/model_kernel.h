// The model and the sums over it as the computations evaluate them in bulk. Coltman's series and
// the square wave are regrouped and summed in vectors for the usual exponents (regrouped_series.h)
// and summed term by term in the definition's order otherwise, saving there the values known to be
// 0 in advance and, for the usual exponents, the second exponential and pow (see kernel_model):
// every result stays within 1e-12 relative (or 1e-15 absolute) of the term-by-term sums, for every
// A and B.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace core {

// The argument |A f| from which mtf_model is 0 for the exponent b: 700 (its overflow guard), or
// less where sech(x)^b must fall under its 1.0E-300 floor. With the exponentials, the division
// and pow each within 1 ulp, the logarithm of the computed sech(x) exceeds -ln cosh x by less
// than 1e-15, and pow adds less than that, so b (L - 1e-15) >= 691 for a lower bound L of
// ln cosh x puts the value below e^-690.99 < 1.0E-300; L is x - ln 2 or ln(1 + x^2/2), whichever
// gives the smaller argument. The bound adds a relative and an absolute 1e-12 for its own
// rounding. b <= 0 (or NaN) never falls under the floor, so only the guard applies.
[[nodiscard]] double model_zero_argument(double b);

// Exponents up to this size multiply sech(x) out instead of calling pow: at most 6 products,
// each within half an ulp.
constexpr double kMostMultipliedExponent = 16.0;
// Exponents from 0 up to this size take e^-x as 1/e^x. The computed sech(x) then differs from
// mtf_model's by less than 5 ulps (2.5 from the true value each way: each exponential 1, the
// reciprocal, sum and division half an ulp each), about 5.6e-16, which sech(x)^b turns into b
// times that; 256 keeps it under 1.5e-13 with the rounding of the power itself. A negative
// exponent keeps both exponentials, so that the value overflows to infinity exactly where
// mtf_model's does.
constexpr double kMostOneExponentialExponent = 256.0;

// A and B with the argument from which the model is 0 and how the kernel evaluates it.
struct model_kernel {
  double a;
  double b;
  double zero_from;
  int32_t multiplied_power;  // b when a whole number from 1 to kMostMultipliedExponent, else 0
  bool one_exponential;      // 0 <= b <= kMostOneExponentialExponent
};

[[nodiscard]] model_kernel make_model_kernel(double a, double b);

// True when mtf_model(a, b, f) is certainly 0 (also for every larger |f|).
[[nodiscard]] inline bool beyond_model(const model_kernel& kernel, double f) {
  // Written as in mtf_model, so that NaN products count as beyond.
  return !(__builtin_fabs(kernel.a * f) < kernel.zero_from);
}

// mtf_model(a, b, f) for the kernel's A and B: the same guard and floor, the power multiplied out
// and one exponential where the kernel allows (within 1.5e-13 relative of mtf_model
// where that is above its floor), else exactly
// mtf_model's value.
[[nodiscard]] double kernel_model(const model_kernel& kernel, double f);

// S(f), the square-wave response: the 100-harmonic sum over the model, in the same order.
[[nodiscard]] double square_wave_sum(const model_kernel& kernel, double f);

// The running sums of Coltman's series at frequency f, term by term: partial[j] = sum over the
// first j + 1 multipliers c of S(|c| f) / c, accumulated in multiplier order (the reconstruction
// with n terms is partial[n - 1] times pi/4). partial.size() terms are used. The path of
// coltman_reconstruction for the exponents and arguments its regrouped sum does not take.
void coltman_partial_sums(const model_kernel& kernel, std::span<const double> multipliers, double f,
                          std::span<double> partial);

// The reconstruction (pi/4) sum over the multipliers c of S(|c| f) / c at every frequency of freq
// into out, by workers threads (1: on the caller's). For B from 0 to 64 and a finite A the series
// is regrouped by the product of harmonic and multiplier, summed across samples in vectors and
// cut where the rest is provably below 5e-17 of M(f) (regrouped_series.h has the proofs); the
// result stays within 1e-12 relative (1e-15 absolute) of the term-by-term sums.
// model_estimate, where given (as long as freq), gets the vector path's M(f) beside each sample
// (the series' first term; within 1e-13 relative of sech(A f)^B, regrouped::kernel_value), NaN
// where it has none (the samples the definition takes, other multipliers, other exponents).
void coltman_reconstruction(const model_kernel& kernel, std::span<const double> multipliers,
                            std::span<const double> freq, std::span<double> out, int32_t workers,
                            std::span<double> model_estimate = {});

// S(f) at every frequency of freq into out (square_wave_sum for each, in vectors where
// coltman_reconstruction would be), by workers threads.
void square_wave_sums(const model_kernel& kernel, std::span<const double> freq, std::span<double> out,
                      int32_t workers);

// The cores this process may run on (its affinity mask; at least 1).
[[nodiscard]] int32_t available_cores();

// Workers a run of this many samples and model evaluations per sample gets: 1 (the caller's
// thread) for screen-sized runs, else up to the cores of available_cores().
[[nodiscard]] int32_t worker_count(size_t samples, int64_t evaluations_per_sample);

// Runs work(first, last) over [0, samples) in contiguous blocks that workers threads (the
// caller's and those of worker_pool.h) take from a shared counter; each sample's result depends
// only on the sample, so the split does not change any result.
template <typename Work>
void for_sample_blocks(size_t samples, int32_t workers, Work&& work);

}  // namespace core

#include "core/model_kernel_threads.h"
