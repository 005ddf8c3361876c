#include "shell/program_state.h"

#include "device/installed.h"

namespace shell {

void install_program_state(program_state* state) {
  device::install(state);
  device::install(state ? &state->device : nullptr);
  device::install(state ? &state->graph : nullptr);
  device::install(state ? &state->ui : nullptr);
  device::install(state ? &state->screens : nullptr);
  device::install(state ? &state->shell : nullptr);
}

program_state& the_program_state() {
  return device::installed<program_state>("program state used with none installed");
}

void reset_program_state() {
  the_program_state() = program_state{};
}

}  // namespace shell
