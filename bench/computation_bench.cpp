// What the three computations cost with the defaults (A = 0.3, B = 2.0), against the bare model
// evaluations a term-by-term 25-term conversion needs (the regrouped kernel, which cancels and
// cuts most terms before evaluating them, runs far under that).
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

#include "core/coltman.h"
#include "core/mtf_model.h"
#include "core/square_wave.h"
#include "screens/computation_runs.h"
#include "screens/computation_state.h"

using namespace screens;

namespace {

constexpr double kA = 0.3;
constexpr double kB = 2.0;

void prepare(computation_state_record& state, double high) {
  state = computation_state_record{};
  core::init_coltman_multipliers(state.coltman_multipliers);
  state.freq_low = 0.0;
  state.freq_high = high;
}

void coltman_25_terms(benchmark::State& bench) {
  computation_state_record state;
  prepare(state, 5.0);
  state.term_count = 25;
  for (auto _ : bench) {
    compute_coltman_curves(state, true);
    benchmark::DoNotOptimize(state.curve_derived.data());
    benchmark::ClobberMemory();
  }
  bench.counters["model_calls"] = 372650;
}
BENCHMARK(coltman_25_terms)->Unit(benchmark::kMillisecond);

void square_wave_curves(benchmark::State& bench) {
  computation_state_record state;
  prepare(state, 20.0);
  for (auto _ : bench) {
    compute_square_wave_curves(state);
    benchmark::DoNotOptimize(state.curve_derived.data());
    benchmark::ClobberMemory();
  }
  bench.counters["model_calls"] = 16150;
}
BENCHMARK(square_wave_curves)->Unit(benchmark::kMillisecond);

// The 372,650 arguments of a 25-term conversion (each sample's model value, and every harmonic
// of every multiplier's square-wave response at the 149 non-zero samples), evaluated bare.
void model_floor_of_coltman_25_terms(benchmark::State& bench) {
  std::array<double, core::kColtmanTableSize> multipliers{};
  core::init_coltman_multipliers(multipliers);
  std::array<double, kCurveCapacity> freq{};
  core::frequency_grid(0.0, 5.0, kCurveCapacity - 1, freq);
  for (auto _ : bench) {
    double sum = 0.0;
    long calls = 0;
    for (int i = 0; i < kCurveCapacity; ++i) {
      sum += core::mtf_model(kA, kB, freq[i]);
      ++calls;
      if (freq[i] == 0.0) continue;
      for (double c : multipliers)
        for (int k = 1; k < 2 * core::kSquareWaveHarmonics; k += 2) {
          sum += core::mtf_model(kA, kB, k * (std::fabs(c) * freq[i]));
          ++calls;
        }
    }
    benchmark::DoNotOptimize(sum);
    if (calls != 372650) bench.SkipWithError("wrong number of model calls");
  }
  bench.counters["model_calls"] = 372650;
}
BENCHMARK(model_floor_of_coltman_25_terms)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
