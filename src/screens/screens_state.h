// The computation screens' state at its power-on values. One value lives in the program's state
// (shell/program_state.h); the layer reaches it through screens_state(), computation_state() and
// square_wave_table_lines().
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/square_wave.h"
#include "screens/computation_state.h"

namespace screens {

struct state {
  computation_state_record computation_state;
  // The 16 table lines of 14 characters of the last square-wave run (the plotter redraw prints them).
  std::array<std::string, core::kSquareWaveTableLines> square_wave_table_lines;
  // plotter_output.cpp: the dialog reopens on the destination chosen last.
  int32_t destination_selection = 0;
};

namespace detail {
// The installed state. A pointer at namespace scope because the screens, the main programs and
// the tests all reach it and the program, the tests and the page each own theirs
// (install_screens_state).
extern state* installed_state;
[[noreturn]] void no_screens_state();
}  // namespace detail

// Installs the state the layer works on (shell::install_program_state does it for every layer).
// The caller keeps ownership; nullptr uninstalls.
void install_screens_state(state* s);

// The installed state. Calling it with none installed is a programming error (aborts).
[[nodiscard]] inline state& screens_state() {
  if (!detail::installed_state) [[unlikely]]
    detail::no_screens_state();
  return *detail::installed_state;
}

[[nodiscard]] inline computation_state_record& computation_state() {
  return screens_state().computation_state;
}
[[nodiscard]] inline std::array<std::string, core::kSquareWaveTableLines>& square_wave_table_lines() {
  return screens_state().square_wave_table_lines;
}

}  // namespace screens
