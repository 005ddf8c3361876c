#include "shell/program_state.h"

#include <cstdlib>

#include "host/stderr_lines.h"

namespace shell {

namespace {
// The installed whole, for the_program_state; each layer keeps its own pointer to its part.
program_state* installed_program_state = nullptr;
}  // namespace

void install_program_state(program_state* state) {
  installed_program_state = state;
  device::install_device_state(state ? &state->device : nullptr);
  graph::install_graph_state(state ? &state->graph : nullptr);
  ui::install_ui_state(state ? &state->ui : nullptr);
  screens::install_screens_state(state ? &state->screens : nullptr);
  install_shell_state(state ? &state->shell : nullptr);
}

program_state& the_program_state() {
  if (!installed_program_state) {
    host::report_lines("program state used with none installed");
    std::abort();
  }
  return *installed_program_state;
}

void reset_program_state() {
  the_program_state() = program_state{};
}

}  // namespace shell
