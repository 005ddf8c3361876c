// The bulk kernel against the term-by-term definition of the sums (a plain copy of it below), in
// one run: a 25-term conversion over 0 to 5 c/mm for A, B = 0.3, 2.0 and 0.2, 1.5, at 100,000
// samples on one core and on every core (the counter x_definition is how many times faster than
// the definition timed once in the same process), the screens' 150-sample conversion, and a fit
// of A and B to 1,000,000 measured points.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "core/coltman.h"
#include "core/measurement_file.h"
#include "core/model_column.h"
#include "core/model_fit.h"
#include "core/model_kernel.h"
#include "core/mtf_model.h"
#include "core/regrouped_series.h"
#include "core/square_wave.h"

namespace {

constexpr size_t kSamples = 100000;

struct pair_ab {
  double a, b;
};
constexpr std::array<pair_ab, 2> kPairs{{{0.3, 2.0}, {0.2, 1.5}}};

double plain_square_wave(double a, double b, double f) {
  if (f == 0.0) return 1.0;
  double sum = 0.0, sign = 1.0, k = 1.0;
  for (int j = 0; j < core::kSquareWaveHarmonics; ++j) {
    sum = core::mtf_model(a, b, k * f) * sign / k + sum;
    sign = -sign;
    k += 2.0;
  }
  return sum * core::kFourOverPi;
}

struct run_data {
  std::array<double, core::kColtmanTableSize> multipliers{};
  std::vector<double> freq, out;
  explicit run_data(size_t samples) : freq(samples), out(samples) {
    core::init_coltman_multipliers(multipliers);
    core::frequency_grid(0.0, 5.0, static_cast<int32_t>(samples) - 1, freq);
  }
};

void plain_run(const pair_ab& p, run_data& data) {
  for (size_t i = 0; i < data.freq.size(); ++i) {
    double sum = 0.0;
    for (double c : data.multipliers)
      sum = plain_square_wave(p.a, p.b, std::fabs(c) * data.freq[i]) / c + sum;
    data.out[i] = sum * core::kPiOverFour;
  }
  benchmark::DoNotOptimize(data.out.data());
}

// Seconds the definition takes for pair p over 100,000 samples, timed once per process.
double plain_seconds(size_t p) {
  static std::map<size_t, double> seconds;
  if (!seconds.count(p)) {
    run_data data(kSamples);
    const auto start = std::chrono::steady_clock::now();
    plain_run(kPairs[p], data);
    seconds[p] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  return seconds[p];
}

void plain_definition(benchmark::State& bench) {
  const size_t p = static_cast<size_t>(bench.range(0));
  run_data data(kSamples);
  for (auto _ : bench) plain_run(kPairs[p], data);
  bench.SetLabel("A " + std::to_string(kPairs[p].a) + " B " + std::to_string(kPairs[p].b));
}
BENCHMARK(plain_definition)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void kernel(benchmark::State& bench, bool all_cores) {
  const size_t p = static_cast<size_t>(bench.range(0));
  const double definition = plain_seconds(p);
  run_data data(kSamples);
  const int32_t workers = all_cores ? core::worker_count(kSamples, 2500) : 1;
  const core::model_kernel kernel = core::make_model_kernel(kPairs[p].a, kPairs[p].b);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : bench) {
    core::coltman_reconstruction(kernel, data.multipliers, data.freq, data.out, workers);
    benchmark::DoNotOptimize(data.out.data());
    benchmark::ClobberMemory();
  }
  const double each = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                      static_cast<double>(bench.iterations());
  bench.counters["workers"] = workers;
  bench.counters["x_definition"] = definition / each;
  bench.SetLabel("A " + std::to_string(kPairs[p].a) + " B " + std::to_string(kPairs[p].b));
}

void kernel_one_core(benchmark::State& bench) {
  kernel(bench, false);
}
void kernel_all_cores(benchmark::State& bench) {
  kernel(bench, true);
}
BENCHMARK(kernel_one_core)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(kernel_all_cores)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The regrouped sums alone, on one core, on each vector target the processor can run.
void each_target(benchmark::State& bench) {
  const std::vector<std::string> targets = core::regrouped::runnable_targets();
  const size_t t = static_cast<size_t>(bench.range(0));
  if (t >= targets.size()) {
    bench.SkipWithError("not on this processor");
    return;
  }
  run_data data(kSamples);
  const core::model_kernel kernel = core::make_model_kernel(0.3, 2.0);
  const core::regrouped::model_parameters model{2.0, kernel.zero_from, kernel.multiplied_power};
  std::vector<double> x;
  for (double f : data.freq) x.push_back(std::fabs(0.3 * f));
  for (auto _ : bench) {
    core::regrouped::evaluate_on(targets[t], core::regrouped::standard_series_terms(25), model, x.data(),
                                 x.size(), data.out.data());
    benchmark::DoNotOptimize(data.out.data());
    benchmark::ClobberMemory();
  }
  bench.SetLabel(targets[t] + ", A 0.3, B 2.0");
}
BENCHMARK(each_target)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The model column of 100,000 samples: model_column (the same bits, in vectors) against mtf_model's loop.
void model_column(benchmark::State& bench) {
  const size_t p = static_cast<size_t>(bench.range(0));
  run_data data(kSamples);
  for (auto _ : bench) {
    if (bench.range(1) != 0) {
      core::model_column(kPairs[p].a, kPairs[p].b, data.freq, data.out);
    } else {
      for (size_t i = 0; i < data.freq.size(); ++i)
        data.out[i] = core::mtf_model(kPairs[p].a, kPairs[p].b, data.freq[i]);
    }
    benchmark::DoNotOptimize(data.out.data());
    benchmark::ClobberMemory();
  }
  bench.SetLabel(std::string(bench.range(1) != 0 ? "model_column" : "mtf_model") + ", A " +
                 std::to_string(kPairs[p].a) + " B " + std::to_string(kPairs[p].b));
}
BENCHMARK(model_column)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

// The Coltman screen's conversion: 150 samples, 25 terms, normalised, with the model beside it.
void screen_conversion(benchmark::State& bench) {
  std::array<double, core::kColtmanTableSize> multipliers{};
  core::init_coltman_multipliers(multipliers);
  std::vector<double> freq(150), model(150), derived(150);
  for (auto _ : bench) {
    core::fill_coltman_curves(0.3, 2.0, multipliers, 25, true, 0.0, 5.0, freq, model, derived);
    benchmark::DoNotOptimize(derived.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(screen_conversion)->Unit(benchmark::kMicrosecond);

// A, B fitted to 1,000,000 points of a square-wave response (A 0.3, B 2.0) with a small
// deterministic scatter.
void fit_million_points(benchmark::State& bench) {
  std::vector<core::measured_point> points(1000000);
  std::vector<double> freq(points.size()), model(points.size()), square(points.size());
  core::fill_square_wave_curves(0.3, 2.0, 0.0, 8.0, freq, model, square);
  for (size_t i = 0; i < points.size(); ++i)
    points[i] = {freq[i], square[i] + 1e-3 * std::sin(static_cast<double>(i) * 12.9898)};
  for (auto _ : bench) {
    const core::model_fit_result fit = core::fit_model(points, core::fit_kind::ctf);
    if (!fit.fitted || std::fabs(fit.a - 0.3) > 1e-3 || std::fabs(fit.b - 2.0) > 1e-2)
      bench.SkipWithError("the fit missed A 0.3, B 2.0");
    bench.counters["iterations"] = fit.iterations;
  }
}
BENCHMARK(fit_million_points)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
