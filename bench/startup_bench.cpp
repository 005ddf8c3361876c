// What a start costs, up to the first snap of the headless runner: the character patterns
// (the ROM file made at build time against the Unifont hex file every start parsed before),
// the program up to its first key wait with the snap written, and the whole process.
// MTF_BASELINE_BIN_DIR names another build's bin directory to time its mtfsimul in the same run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "device/machine_access.h"
#include "frontend/headless/headless_runner.h"
#include "host/program_files.h"
#include "machine/font_rom_builder.h"
#include "machine/machine.h"
#include "quiet_host.h"
#include "shell/mtfsimul_main.h"
#include "shell/program_state.h"

extern char** environ;

namespace {

const std::string kBinDir = host::executable_directory() + "/../bin";

std::string scratch_directory() {
  static const std::string dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "mtf_startup_XXXXXX").string();
    return std::string(::mkdtemp(pattern.data()));
  }();
  return dir;
}

// The patterns as every start made them before: the whole hex text parsed.
void glyphs_from_unifont_hex(benchmark::State& bench) {
  for (auto _ : bench) {
    std::ifstream hex(MTF_UNIFONT_HEX);
    const std::vector<uint8_t> rom = machine::build_font_rom(hex);
    benchmark::DoNotOptimize(rom.data());
  }
}
BENCHMARK(glyphs_from_unifont_hex)->Unit(benchmark::kMillisecond);

// The patterns as a start reads them now: the ROM file in one read.
void glyphs_from_rom_file(benchmark::State& bench) {
  for (auto _ : bench) {
    machine::Font font;
    if (!font.load(kBinDir + "/" + host::kGlyphFileName)) bench.SkipWithError("no ROM file");
    benchmark::DoNotOptimize(font.cell_pattern(0x41));
  }
}
BENCHMARK(glyphs_from_rom_file)->Unit(benchmark::kMicrosecond);

// In the process: a machine at power-on, its patterns, the program to its first key wait and the
// snap written. Argument 1 parses the hex text first, as a start did before.
void headless_start_to_first_snap(benchmark::State& bench) {
  const bool from_hex = bench.range(0) == 1;
  const std::string dir = scratch_directory();
  const std::string script = "snap " + dir + "/first.png\n";
  for (auto _ : bench) {
    machine::Machine m;
    if (from_hex) {
      std::ifstream hex(MTF_UNIFONT_HEX);
      benchmark::DoNotOptimize(machine::build_font_rom(hex).data());
    }
    if (!m.font.load(kBinDir + "/" + host::kGlyphFileName)) {
      bench.SkipWithError("cannot read the glyph ROM");
      break;
    }
    m.program_files.paths[host::kHelpFileName] = kBinDir + "/" + host::kHelpFileName;
    m.program_files.paths[host::kSettingsFileName] = dir + "/MTFSIMUL.DEF";
    shell::program_state state;
    shell::install_program_state(&state);
    device::install_machine(&m);
    std::string error;
    const int status = run_headless(m, script, "", shell::mtfsimul_main, error);
    device::install_machine(nullptr);
    shell::install_program_state(nullptr);
    if (status != headless::kStatusScriptUsedUp) bench.SkipWithError(error.c_str());
  }
}
BENCHMARK(headless_start_to_first_snap)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The whole process: mtfsimul --headless with a script that snaps the first screen.
void process_start_to_first_snap(benchmark::State& bench, const std::string& bin_dir) {
  const std::string dir = scratch_directory();
  const std::string script = dir + "/snap.txt";
  std::ofstream(script) << "snap " << dir << "/first.png\n";
  const std::string program = bin_dir + "/mtfsimul", settings = dir + "/MTFSIMUL.DEF";
  std::vector<std::string> args = {program, "--headless", script, "--settings", settings};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  for (auto _ : bench) {
    pid_t pid = 0;
    int status = 0;
    if (posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv.data(), environ) != 0 ||
        waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 3) {
      bench.SkipWithError(("the run of " + program + " failed").c_str());
      break;
    }
  }
  posix_spawn_file_actions_destroy(&quiet);
}

const bool registered = [] {
  benchmark::RegisterBenchmark("process_start_to_first_snap", process_start_to_first_snap, kBinDir)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  if (const char* baseline = std::getenv("MTF_BASELINE_BIN_DIR"))
    benchmark::RegisterBenchmark("process_start_to_first_snap/baseline", process_start_to_first_snap,
                                 std::string(baseline))
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  return true;
}();

}  // namespace
BENCHMARK_MAIN();
