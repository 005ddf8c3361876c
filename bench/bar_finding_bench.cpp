// Finding and measuring the bar groups of a 6000 x 4000 target with 12 groups (six frequencies
// from 0.01 to 0.2 cycles per pixel, each with vertical and horizontal bars, USAF-like bars of
// five widths, noise 0.01), on one core and on every core. The counter peak_mb is the process's
// peak resident memory during the runs (the target's own 96 MB included), measured after the
// renderer's memory is returned and the peak reset.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "bars/bar_target.h"
#include "bars/find_bar_groups.h"
#include "bars/measure_bar_group.h"
#include "core/model_kernel.h"

namespace {

const bars::bar_target& target() {
  static const bars::bar_target t = [] {
    bars::target_layout layout;
    layout.width = 6000;
    layout.height = 4000;
    layout.noise = 0.01;
    for (double f : {0.01, 0.018, 0.032, 0.057, 0.1, 0.18})
      for (double angle : {0.0, 90.0}) layout.groups.push_back({f, 5, angle});
    return bars::render_bar_target(layout, bars::model_mtf(0.03, 2.0, 0.005));
  }();
  return t;
}

// VmHWM of /proc/self/status in MB; writing 5 to clear_refs resets it to the present size.
double peak_mb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0.0;
}

void reset_peak() {
  if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", f);
    std::fclose(f);
  }
}

void find_and_measure(benchmark::State& state) {
  const bars::bar_target& t = target();
  const bars::image_view image{t.value, t.width, t.height};
  const auto workers = static_cast<int32_t>(state.range(0));
  bars::find_options find;
  find.workers = workers;
  bars::measure_options measure;
  measure.workers = workers;
  reset_peak();
  size_t groups = 0, measured = 0;
  for (auto _ : state) {
    const auto found = bars::find_bar_groups(image, find);
    const auto m = bars::measure_bar_groups(image, found, measure);
    groups = found.size();
    measured = 0;
    for (const auto& g : m) measured += g.estimates.measured ? 1 : 0;
    benchmark::DoNotOptimize(m.data());
  }
  state.counters["groups"] = static_cast<double>(groups);
  state.counters["measured"] = static_cast<double>(measured);
  state.counters["workers"] = workers == 0 ? core::available_cores() : workers;
  state.counters["peak_mb"] = peak_mb();
}

BENCHMARK(find_and_measure)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
