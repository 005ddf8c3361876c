// A graph whose labels are absurdly large (a hand-edited character size of 1E36) against one of
// the usual size: with lines cut to the screen before they are stepped, both cost about the same.
#include <benchmark/benchmark.h>

#include "core/coltman.h"
#include "core/square_wave.h"
#include "device/machine_access.h"
#include "graph/graphics_state.h"
#include "machine/machine.h"
#include "screens/computation_runs.h"
#include "screens/computation_state.h"
#include "screens/result_graphs.h"
#include "screens/screens_state.h"
#include "shell/program_state.h"

using namespace device;
using namespace graph;
using namespace screens;
using namespace shell;

namespace {

void model_graph(benchmark::State& bench, float char_size) {
  machine::Machine m;
  program_state state;
  install_program_state(&state);
  device::install_machine(&m);
  ensure_graphics();
  computation_state_record& s = computation_state();
  core::init_coltman_multipliers(s.coltman_multipliers);
  s.freq_low = 0.0;
  s.freq_high = 20.0;
  s.label_char_size = char_size;
  compute_square_wave_curves(s);
  for (auto _ : bench) {
    draw_model_graph(s);
    benchmark::ClobberMemory();
  }
  device::install_machine(nullptr);
  install_program_state(nullptr);
}

void usual_labels(benchmark::State& bench) {
  model_graph(bench, 2.5f);
}
BENCHMARK(usual_labels)->Unit(benchmark::kMillisecond);

void labels_of_size_1e36(benchmark::State& bench) {
  model_graph(bench, 1e36f);
}
BENCHMARK(labels_of_size_1e36)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
