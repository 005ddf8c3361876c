// The text-mode interface's state at its power-on values. One value lives in the program's state
// (shell/program_state.h); the layer reaches it through ui_state() and help_section().
#pragma once

#include <cstdint>

#include "device/graphics_screen.h"
#include "device/installed.h"

namespace ui {

struct state {
  // The description section the user asked about: HELP in a menu stores the bar's item here, HELP
  // in a line list the cursor row; the description viewer reads it. 0 until the first HELP.
  int32_t help_section = 0;
  // menu.cpp: the colour of the last box drawn. An erase draws nothing, so it keeps it.
  int32_t box_colour = device::kDrawBlack;
};

// The layer's part of the installed program state (shell::install_program_state).
[[nodiscard]] inline state& ui_state() {
  return device::installed<state>("interface layer used with no program state installed");
}

[[nodiscard]] inline int32_t& help_section() {
  return ui_state().help_section;
}

}  // namespace ui
