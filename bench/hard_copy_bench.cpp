// What one screen hard copy costs, from the machine's memory to the printer port's bytes, and
// what reading such a page back costs the viewer: a full screen of text over a busy picture.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "device/copy_printer.h"
#include "device/hard_copy.h"
#include "device/machine_access.h"
#include "device/sjis.h"
#include "device/text_screen.h"
#include "machine/machine.h"
#include "printout/printout.h"
#include "quiet_host.h"
#include "shell/program_state.h"

using namespace device;
using namespace shell;

namespace {

struct BusyScreen {
  program_state state;
  QuietHost host;
  machine::Machine m{&host};
  BusyScreen() {
    // A screen of blank glyphs copies faster: each benchmark refuses to run without them.
    (void)m.font.load(host::executable_directory() + "/../bin/font_rom.bin");
    install_program_state(&state);
    device::install_machine(&m);
    set_text_window(1, 20, 1, 80);
    const std::string line = to_sjis("MTF 伝達関数 ｺﾙﾄﾏﾝ 0123456789 ") + std::string(80, 'x');
    for (int row = 1; row <= 20; ++row) put_text(row, 1, line.substr(0, 79), 7, row % 3 == 0 ? 2 : 0);
    std::mt19937 random(1);
    for (auto& pixel : m.graphics.pages[0]) pixel = random() % 8 == 0 ? 7 : 0;
  }
  ~BusyScreen() {
    device::install_machine(nullptr);
    install_program_state(nullptr);
  }
};

void hard_copy_page(benchmark::State& bench) {
  BusyScreen screen;
  if (!screen.m.font.loaded()) {
    bench.SkipWithError("cannot read the glyph ROM");
    return;
  }
  set_copy_printer(static_cast<dot_printer_family>(bench.range(0)));
  for (auto _ : bench) {
    screen.m.printer_output.clear();
    hard_copy();
    benchmark::DoNotOptimize(screen.m.printer_output.data());
  }
  bench.counters["bytes"] = static_cast<double>(screen.m.printer_output.size());
}
BENCHMARK(hard_copy_page)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void decode_page(benchmark::State& bench) {
  BusyScreen screen;
  if (!screen.m.font.loaded()) {
    bench.SkipWithError("cannot read the glyph ROM");
    return;
  }
  set_copy_printer(static_cast<dot_printer_family>(bench.range(0)));
  hard_copy();
  const std::string bytes = screen.m.printer_output;
  for (auto _ : bench) {
    printout::Printout out;
    std::string error;
    if (!printout::decode_printout(bytes, out, error)) {
      bench.SkipWithError(error.c_str());
      break;
    }
    benchmark::DoNotOptimize(printout::page_dots(out.pages.at(0)).data());
  }
}
BENCHMARK(decode_page)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
