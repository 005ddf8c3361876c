// What a 25-term Coltman plot costs from the choice of destination to the last byte written to
// a printer-port file, against drawing the same graph on the screen.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "core/coltman.h"
#include "device/machine_access.h"
#include "graph/graphics_layer.h"
#include "graph/graphics_state.h"
#include "graph/output_devices.h"
#include "host/printer_line.h"
#include "machine/machine.h"
#include "quiet_host.h"
#include "screens/computation_runs.h"
#include "screens/computation_state.h"
#include "screens/plotter_output.h"
#include "shell/program_state.h"

using namespace device;
using namespace graph;
using namespace screens;
using namespace shell;

namespace {

// The destination as the dialog leaves it: the device chosen and opened.
graph_output_device g_destination = kOutputScreen;
void choose(int32_t& selection) {
  selection = g_destination;
  open_output(g_destination);
}

struct ColtmanRun {
  program_state program;
  QuietHost host;
  machine::Machine m{&host};
  computation_state_record state;
  std::string path;
  ColtmanRun() {
    install_program_state(&program);
    device::install_machine(&m);
    ensure_graphics();
    core::init_coltman_multipliers(state.coltman_multipliers);
    state.term_count = 25;
    state.freq_low = 0.0;
    state.freq_high = 5.0;
    compute_coltman_curves(state, true);
    state.last_curve_kind = curve_kind::coltman;
    char name[] = "/tmp/mtf_plot_bench_XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0) close(fd);
    path = name;
    m.printer.set_line(host::make_printer_line(path));
  }
  ~ColtmanRun() {
    std::remove(path.c_str());
    device::install_machine(nullptr);
    install_program_state(nullptr);
  }
  // From the destination's choice to the output back on the screen (where a plot job ends).
  void plot(graph_output_device destination) {
    g_destination = destination;
    plotter_output(state, choose);
    select_pen(0);
    open_output(kOutputScreen);
  }
};

void coltman_25_terms_plot_to_file(benchmark::State& bench) {
  ColtmanRun run;
  size_t bytes = 0;
  for (auto _ : bench) {
    run.plot(kOutputParallelPlotter);
    bench.PauseTiming();
    bytes = run.m.printer_output.size();
    run.m.printer_output.clear();
    if (truncate(run.path.c_str(), 0) != 0) bench.SkipWithError("cannot empty the plot file");
    bench.ResumeTiming();
  }
  bench.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(coltman_25_terms_plot_to_file)->Unit(benchmark::kMillisecond);

void coltman_25_terms_drawn_on_screen(benchmark::State& bench) {
  ColtmanRun run;
  for (auto _ : bench) {
    run.plot(kOutputScreen);
    benchmark::DoNotOptimize(run.m.graphics.pages[0].data());
  }
}
BENCHMARK(coltman_25_terms_drawn_on_screen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
