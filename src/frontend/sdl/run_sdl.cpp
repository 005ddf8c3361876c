#include "frontend/sdl/run_sdl.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "frontend/sdl/key_map.h"
#include "frontend/sdl/sdl_host.h"
#include "host/stderr_lines.h"

namespace sdl_frontend {

namespace {

// Puts the machine's previous host back however the program ends.
struct HostSwap {
  machine::Machine& m;
  machine::Host* before;
  HostSwap(machine::Machine& machine, machine::Host* host) : m(machine), before(machine.host()) {
    m.set_host(host);
  }
  ~HostSwap() { m.set_host(before); }
};

}  // namespace

int run_sdl(machine::Machine& m, int scale, const std::function<void()>& program,
            const std::string& program_name) {
  std::unique_ptr<SdlHost> host;
  try {
    host = std::make_unique<SdlHost>(scale, window_title(program_name));
  } catch (const std::runtime_error& e) {
    host::report_lines(std::string(e.what()) + "; --headless SCRIPT runs the program without a window");
    return 1;
  }
  if (const std::string why = host->sound_missing_reason(); !why.empty())
    host::report_lines("no sound (" + why + "); the program runs silently");
  HostSwap swap(m, host.get());
  try {
    program();
  } catch (const machine::RunEnded& end) {
    return end.status;
  } catch (const std::exception& e) {
    // As the headless runner: one line and status 1, and the machine's end gives the ttys back.
    host::report_lines(std::string("the program stopped on an internal error: ") + e.what());
    return 1;
  }
  return 0;
}

}  // namespace sdl_frontend
