#include "core/model_kernel.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <thread>

#include "core/coltman.h"
#include "core/mtf_model.h"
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
// Below this many evaluations a run is done before threads would have started.
constexpr int64_t kEvaluationsPerWorker = 2'000'000;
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

harmonic_cache::harmonic_cache()
    : keys_(size_t{1} << kSlotBits), values_(size_t{1} << kSlotBits), generations_(size_t{1} << kSlotBits) {}

void harmonic_cache::clear() {
  if (++generation_ == 0) {  // after 2^32 samples the old marks could match again
    std::fill(generations_.begin(), generations_.end(), 0u);
    generation_ = 1;
  }
}

double harmonic_cache::value(const model_kernel& kernel, double f) {
  const uint64_t key = std::bit_cast<uint64_t>(f);
  const size_t mask = (size_t{1} << kSlotBits) - 1;
  size_t slot = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits));
  while (generations_[slot] == generation_) {
    if (keys_[slot] == key) return values_[slot];
    slot = (slot + 1) & mask;
  }
  const double value = kernel_model(kernel, f);
  generations_[slot] = generation_;
  keys_[slot] = key;
  values_[slot] = value;
  return value;
}

void coltman_partial_sums(const model_kernel& kernel, std::span<const double> multipliers, double f,
                          harmonic_cache& cache, std::span<double> partial) {
  cache.clear();
  double sum = 0.0;
  for (size_t j = 0; j < partial.size(); ++j) {
    const double c = multipliers[j];
    const double g = std::fabs(c) * f;
    // S(g) as square_wave_sum computes it, its model values shared between the terms.
    double response = 1.0;
    if (g != 0.0) {
      double harmonics = 0.0;
      double sign = 1.0;
      double k = 1.0;
      for (int h = 0; h < kSquareWaveHarmonics; ++h) {
        const double harmonic = k * g;
        if (beyond_model(kernel, harmonic)) break;
        harmonics = cache.value(kernel, harmonic) * sign / k + harmonics;
        sign = -sign;
        k += 2.0;
      }
      response = harmonics * kFourOverPi;
    }
    sum = response / c + sum;
    partial[j] = sum;
  }
}

void coltman_reconstruction(const model_kernel& kernel, std::span<const double> multipliers,
                            std::span<const double> freq, std::span<double> out, int32_t workers) {
  const size_t terms = std::min(multipliers.size(), static_cast<size_t>(kColtmanTableSize));
  for_sample_blocks(freq.size(), workers, [&](size_t first, size_t last) {
    harmonic_cache cache;
    std::array<double, kColtmanTableSize> partial{};
    for (size_t i = first; i < last; ++i) {
      coltman_partial_sums(kernel, multipliers.first(terms), freq[i], cache,
                           std::span<double>(partial).first(terms));
      out[i] = (terms == 0 ? 0.0 : partial[terms - 1]) * kPiOverFour;
    }
  });
}

int32_t worker_count(size_t samples, int64_t evaluations_per_sample) {
  const double evaluations =
      static_cast<double>(samples) * static_cast<double>(std::max<int64_t>(evaluations_per_sample, 1));
  if (evaluations < 2.0 * kEvaluationsPerWorker) return 1;
  const int32_t cores = static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
  const double wanted = evaluations / kEvaluationsPerWorker;
  return static_cast<int32_t>(
      std::min<double>({wanted, static_cast<double>(cores), kMostWorkers, static_cast<double>(samples)}));
}

}  // namespace core
