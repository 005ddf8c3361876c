// The computation screens' state at its power-on values. One value lives in the program's state
// (shell/program_state.h); the layer reaches it through screens_state(), computation_state() and
// square_wave_table_lines().
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/square_wave.h"
#include "device/installed.h"
#include "screens/computation_state.h"

namespace screens {

struct state {
  computation_state_record computation_state;
  // The 16 table lines of 14 characters of the last square-wave run (the plotter redraw prints them).
  std::array<std::string, core::kSquareWaveTableLines> square_wave_table_lines;
  // plotter_output.cpp: the dialog reopens on the destination chosen last.
  int32_t destination_selection = 0;
};

// The layer's part of the installed program state (shell::install_program_state).
[[nodiscard]] inline state& screens_state() {
  return device::installed<state>("computation screens used with no program state installed");
}

[[nodiscard]] inline computation_state_record& computation_state() {
  return screens_state().computation_state;
}
[[nodiscard]] inline std::array<std::string, core::kSquareWaveTableLines>& square_wave_table_lines() {
  return screens_state().square_wave_table_lines;
}

}  // namespace screens
