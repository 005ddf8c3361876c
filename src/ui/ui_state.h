// The text-mode interface's state at its power-on values. One value lives in the program's state
// (shell/program_state.h); the layer reaches it through ui_state() and help_section().
#pragma once

#include <cstdint>

#include "device/graphics_screen.h"

namespace ui {

struct state {
  // The description section the user asked about: HELP in a menu stores the bar's item here, HELP
  // in a line list the cursor row; the description viewer reads it. 0 until the first HELP.
  int32_t help_section = 0;
  // menu.cpp: the colour of the last box drawn. An erase draws nothing, so it keeps it.
  int32_t box_colour = device::kDrawBlack;
};

namespace detail {
// The installed state. A pointer at namespace scope because every menu and prompt reaches it and
// the program, the tests and the page each own theirs (install_ui_state).
extern state* installed_state;
[[noreturn]] void no_ui_state();
}  // namespace detail

// Installs the state the layer works on (shell::install_program_state does it for every layer).
// The caller keeps ownership; nullptr uninstalls.
void install_ui_state(state* s);

// The installed state. Calling it with none installed is a programming error (aborts).
[[nodiscard]] inline state& ui_state() {
  if (!detail::installed_state) [[unlikely]]
    detail::no_ui_state();
  return *detail::installed_state;
}

[[nodiscard]] inline int32_t& help_section() {
  return ui_state().help_section;
}

}  // namespace ui
