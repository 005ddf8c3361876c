// The bulk kernel against the term-by-term definition of the sums (a plain copy of it below),
// for a 25-term conversion with the defaults over 0 to 5 c/mm: the screens' 150 samples and a
// measurement-sized 100,000, on every core and on one.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <span>
#include <vector>

#include "core/coltman.h"
#include "core/model_kernel.h"
#include "core/mtf_model.h"
#include "core/square_wave.h"

namespace {

constexpr double kA = 0.3;
constexpr double kB = 2.0;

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

void plain_definition(benchmark::State& bench) {
  run_data data(static_cast<size_t>(bench.range(0)));
  for (auto _ : bench) {
    for (size_t i = 0; i < data.freq.size(); ++i) {
      double sum = 0.0;
      for (double c : data.multipliers)
        sum = plain_square_wave(kA, kB, std::fabs(c) * data.freq[i]) / c + sum;
      data.out[i] = sum * core::kPiOverFour;
    }
    benchmark::DoNotOptimize(data.out.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(plain_definition)->Arg(150)->Unit(benchmark::kMillisecond);
BENCHMARK(plain_definition)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

void kernel(benchmark::State& bench, int32_t workers) {
  run_data data(static_cast<size_t>(bench.range(0)));
  if (workers == 0) workers = core::worker_count(data.freq.size(), 2500);
  for (auto _ : bench) {
    core::coltman_reconstruction(core::make_model_kernel(kA, kB), data.multipliers, data.freq, data.out,
                                 workers);
    benchmark::DoNotOptimize(data.out.data());
    benchmark::ClobberMemory();
  }
  bench.counters["workers"] = workers;
}

void kernel_one_core(benchmark::State& bench) {
  kernel(bench, 1);
}
void kernel_two_cores(benchmark::State& bench) {
  kernel(bench, 2);
}
void kernel_all_cores(benchmark::State& bench) {
  kernel(bench, 0);
}
BENCHMARK(kernel_one_core)->Arg(150)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(kernel_two_cores)->Arg(150)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(kernel_all_cores)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
