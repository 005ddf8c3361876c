// The program's state as one value: every layer's mutable records at their power-on values. Whoever
// creates a machine creates one beside it and installs it before the machine; a layer reaches its
// part only through its own accessor (device_state(), graph_state(), ui_state(), screens_state(),
// shell_state()). The numeric core keeps no state.
#pragma once

#include "device/device_state.h"
#include "graph/graph_state.h"
#include "screens/screens_state.h"
#include "shell/shell_state.h"
#include "ui/ui_state.h"

namespace shell {

struct program_state {
  device::state device;
  graph::state graph;
  ui::state ui;
  screens::state screens;
  shell::state shell;
};

// Makes state the one every layer works on; the caller keeps ownership. nullptr uninstalls.
void install_program_state(program_state* state);
// The installed state. Calling it with none installed is a programming error (aborts).
[[nodiscard]] program_state& the_program_state();
// Every record back to its power-on value at once: a fresh value in place of the installed one.
void reset_program_state();

}  // namespace shell
