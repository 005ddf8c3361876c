#include "core/model_kernel.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sched.h>
#endif

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>

#include "core/coltman.h"
#include "core/mtf_model.h"
#include "core/regrouped_series.h"
#include "core/square_wave.h"

namespace core {

namespace {

constexpr double kGuardArgument = 700.0;
constexpr double kLn2 = 0.6931471805599453;
// -ln(1.0E-300) is 690.7755...; the bound uses 691.
constexpr double kFloorExponent = 691.0;
constexpr double kModelFloor = 1.0E-300;
constexpr double kBoundMargin = 1e-12;
// The computed sech(x) exceeds the true one by at most this much in its logarithm.
constexpr double kSechRounding = 1e-15;
// Term-by-term evaluations (terms x 100 per sample) per worker: the regrouped kernel does about
// one in a hundred of them, so a worker gets some 8,000 samples of 25 terms (a quarter of a
// millisecond's work) and the screens' 150 samples stay on the calling thread.
constexpr int64_t kEvaluationsPerWorker = 20'000'000;
constexpr int32_t kMostWorkers = 64;

}  // namespace

double model_zero_argument(double b) {
  if (!(b > 0.0)) return kGuardArgument;
  const double exponent = (kFloorExponent / b) * (1.0 + kBoundMargin);
  // ln cosh x >= x - ln 2 (tight for large x) and ln cosh x >= ln(1 + x^2 / 2) (tight near 0, where a
  // large exponent already makes the value vanish).
  const double far = exponent + kLn2 + kBoundMargin;
  const double near = std::sqrt(2.0 * std::expm1(exponent + kSechRounding)) * (1.0 + kBoundMargin);
  return std::min({far, near, kGuardArgument});
}

model_kernel make_model_kernel(double a, double b) {
  model_kernel kernel{a, b, model_zero_argument(b), 0, false};
  if (b >= 1.0 && b <= kMostMultipliedExponent && b == std::floor(b))
    kernel.multiplied_power = static_cast<int32_t>(b);
  kernel.one_exponential = b >= 0.0 && b <= kMostOneExponentialExponent;
  return kernel;
}

double kernel_model(const model_kernel& kernel, double f) {
  const double x = std::fabs(kernel.a * f);
  if (!(x < kGuardArgument)) return 0.0;
  if (!kernel.one_exponential) return mtf_model(kernel.a, kernel.b, f);
  const double e = std::exp(x);  // at most e^700, so 1/e is a normal number
  const double s = 2.0 / (e + 1.0 / e);
  double m;
  if (kernel.multiplied_power == 0) {
    m = std::pow(s, kernel.b);
  } else {
    // Binary powering. Every partial power is at least the result, so none underflows unless
    // the result falls under the floor anyway.
    m = 1.0;
    double square = s;
    for (int32_t rest = kernel.multiplied_power;; square *= square) {
      if (rest & 1) m *= square;
      rest >>= 1;
      if (rest == 0) break;
    }
  }
  if (m <= kModelFloor) return 0.0;
  return m;
}

double square_wave_sum(const model_kernel& kernel, double f) {
  if (f == 0.0) return 1.0;
  double sum = 0.0;
  double sign = 1.0;
  double k = 1.0;
  // Harmonics grow with k, so once one is beyond the model every later one is too, and a 0
  // term leaves the sum as it is.
  for (int j = 0; j < kSquareWaveHarmonics; ++j) {
    const double harmonic = k * f;
    if (beyond_model(kernel, harmonic)) break;
    sum = kernel_model(kernel, harmonic) * sign / k + sum;
    sign = -sign;
    k += 2.0;
  }
  return sum * kFourOverPi;
}

void coltman_partial_sums(const model_kernel& kernel, std::span<const double> multipliers, double f,
                          std::span<double> partial) {
  double sum = 0.0;
  for (size_t j = 0; j < partial.size(); ++j) {
    const double c = multipliers[j];
    sum = square_wave_sum(kernel, std::fabs(c) * f) / c + sum;
    partial[j] = sum;
  }
}

namespace {

// ln 1e35: the model at the guard argument is below e^-80 for B (700 - ln 2) above this.
constexpr double kVisibleAtGuard = 80.0;
// Samples handed to the vector path at a time.
constexpr size_t kBatch = 1024;

[[nodiscard]] bool takes_vectors(const model_kernel& kernel) {
  return std::isfinite(kernel.a) && kernel.b >= 0.0 && kernel.b <= regrouped::kMostVectorExponent;
}

regrouped::model_parameters vector_model(const model_kernel& kernel) {
  return {kernel.b, kernel.zero_from, kernel.multiplied_power};
}

// The regrouping needs whole multipliers (and none 0); the screens' are 1, 3, -5 ...
[[nodiscard]] bool regroupable(std::span<const double> multipliers) {
  for (double c : multipliers)
    if (!(c != 0.0 && std::fabs(c) <= 1e6 && c == std::floor(c))) return false;
  return true;
}

// The series terms of these multipliers: the shared table when they are the first n of the
// screens' 25, else built here.
[[nodiscard]] const regrouped::series_terms& terms_of(std::span<const double> multipliers,
                                                      regrouped::series_terms& own) {
  std::array<double, kColtmanTableSize> standard{};
  init_coltman_multipliers(standard);
  if (multipliers.size() <= standard.size() &&
      std::equal(multipliers.begin(), multipliers.end(), standard.begin()))
    return regrouped::standard_series_terms(static_cast<int32_t>(multipliers.size()));
  own = regrouped::make_series_terms(multipliers);
  return own;
}

// out = scale * sum at each sample of [first, last) by the vector path, except where f is 0 (the
// value at_zero) or |A f| is not finite or too near the guard (the value of scalar(f)).
template <typename Scalar>
void vector_samples(const model_kernel& kernel, const regrouped::series_terms& terms, double scale,
                    double at_zero, std::span<const double> freq, std::span<double> out, size_t first,
                    size_t last, Scalar&& scalar, std::span<double> model_estimate = {}) {
  const regrouped::model_parameters model = vector_model(kernel);
  // With a B so small that the model is still above 1e-35 at the guard argument 700, whether a
  // term just there is 0 or not decides the result's last digits, and the definition rounds each
  // argument k (|c| f) its own way: the samples whose terms reach that far keep the definition.
  const bool edge_counts = kernel.b * (kGuardArgument - kLn2) < kVisibleAtGuard;
  const double vector_below =
      edge_counts ? kGuardArgument * (1.0 - 1e-9) / terms.m.back() : std::numeric_limits<double>::infinity();
  std::array<double, kBatch> x{}, sums{}, firsts{};
  // The series' first term is M(f) itself where it is the multiplier 1 (the screens' series).
  const bool estimates = !model_estimate.empty() && terms.m.front() == 1.0;
  for (size_t start = first; start < last; start += kBatch) {
    const size_t count = std::min(kBatch, last - start);
    size_t apart = 0;
    for (size_t i = 0; i < count; ++i) {
      const double f = freq[start + i];
      const double xi = std::fabs(kernel.a * f);
      // Samples taken apart below get an argument past every term, so they cost nothing here.
      const bool taken_apart = (f == 0.0) | !(xi < vector_below);
      apart += taken_apart;
      x[i] = taken_apart ? HUGE_VAL : xi;
    }
    regrouped::evaluate(terms, model, x.data(), count, sums.data(), estimates ? firsts.data() : nullptr);
    for (size_t i = 0; i < count; ++i) out[start + i] = sums[i] * scale;
    for (size_t i = 0; !model_estimate.empty() && i < count; ++i)
      model_estimate[start + i] =
          estimates && x[i] != HUGE_VAL ? firsts[i] : std::numeric_limits<double>::quiet_NaN();
    for (size_t i = 0; apart > 0 && i < count; ++i) {
      if (x[i] != HUGE_VAL) continue;
      const double f = freq[start + i];
      out[start + i] = f == 0.0 ? at_zero : scalar(f);
      --apart;
    }
  }
}

}  // namespace

void coltman_reconstruction(const model_kernel& kernel, std::span<const double> multipliers,
                            std::span<const double> freq, std::span<double> out, int32_t workers,
                            std::span<double> model_estimate) {
  const size_t terms = std::min(multipliers.size(), static_cast<size_t>(kColtmanTableSize));
  const std::span<const double> used = multipliers.first(terms);
  const auto scalar = [&](double f) {
    std::array<double, kColtmanTableSize> partial{};
    coltman_partial_sums(kernel, used, f, std::span<double>(partial).first(terms));
    return (terms == 0 ? 0.0 : partial[terms - 1]) * kPiOverFour;
  };
  if (terms == 0 || !takes_vectors(kernel) || !regroupable(used)) {
    for_sample_blocks(freq.size(), workers, [&](size_t first, size_t last) {
      for (size_t i = first; i < last; ++i) out[i] = scalar(freq[i]);
    });
    for (double& estimate : model_estimate) estimate = std::numeric_limits<double>::quiet_NaN();
    return;
  }
  regrouped::series_terms own;
  const regrouped::series_terms& series = terms_of(used, own);
  // At f = 0 every S is exactly 1: the definition's sum of 1 / c in order.
  double at_zero = 0.0;
  for (double c : used) at_zero = 1.0 / c + at_zero;
  at_zero *= kPiOverFour;
  for_sample_blocks(freq.size(), workers, [&](size_t first, size_t last) {
    vector_samples(kernel, series, 1.0, at_zero, freq, out, first, last, scalar, model_estimate);
  });
}

void square_wave_sums(const model_kernel& kernel, std::span<const double> freq, std::span<double> out,
                      int32_t workers) {
  const auto scalar = [&](double f) { return square_wave_sum(kernel, f); };
  if (!takes_vectors(kernel)) {
    for_sample_blocks(freq.size(), workers, [&](size_t first, size_t last) {
      for (size_t i = first; i < last; ++i) out[i] = scalar(freq[i]);
    });
    return;
  }
  for_sample_blocks(freq.size(), workers, [&](size_t first, size_t last) {
    vector_samples(kernel, regrouped::square_wave_terms(), kFourOverPi, 1.0, freq, out, first, last, scalar);
  });
}

int32_t available_cores() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
  return static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
}

int32_t worker_count(size_t samples, int64_t evaluations_per_sample) {
  const double evaluations =
      static_cast<double>(samples) * static_cast<double>(std::max<int64_t>(evaluations_per_sample, 1));
  if (evaluations < 2.0 * kEvaluationsPerWorker) return 1;
  const int32_t cores = available_cores();
  const double wanted = evaluations / kEvaluationsPerWorker;
  return static_cast<int32_t>(
      std::min<double>({wanted, static_cast<double>(cores), kMostWorkers, static_cast<double>(samples)}));
}

}  // namespace core
