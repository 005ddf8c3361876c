// The program shell's state at its power-on values: the settings, the description file's section
// table, the paths of the files beside the program and OPTIWAV's own record. One value lives in
// the program's state (shell/program_state.h); the shell reaches it through shell_state() and the
// records' accessors, print_settings().paper_size and so on.
#pragma once

#include <string>

#include "device/installed.h"
#include "shell/description_viewer.h"
#include "shell/optiwav_main.h"
#include "shell/settings_records.h"

namespace shell {

struct state {
  print_settings_record print_settings;
  serial_settings_record serial_settings;
  settings_menu_positions_record settings_menu_positions;
  help_sections_record help_sections;
  // Paths of the two files beside the program, built at start-up.
  std::string help_file_path;
  std::string settings_file_path;
  optiwav_state_record optiwav_state;
};

// The layer's part of the installed program state (shell::install_program_state).
[[nodiscard]] inline state& shell_state() {
  return device::installed<state>("program shell used with no program state installed");
}

[[nodiscard]] inline print_settings_record& print_settings() {
  return shell_state().print_settings;
}
[[nodiscard]] inline serial_settings_record& serial_settings() {
  return shell_state().serial_settings;
}
[[nodiscard]] inline settings_menu_positions_record& settings_menu_positions() {
  return shell_state().settings_menu_positions;
}
[[nodiscard]] inline help_sections_record& help_sections() {
  return shell_state().help_sections;
}
[[nodiscard]] inline std::string& help_file_path() {
  return shell_state().help_file_path;
}
[[nodiscard]] inline std::string& settings_file_path() {
  return shell_state().settings_file_path;
}
[[nodiscard]] inline optiwav_state_record& optiwav_state() {
  return shell_state().optiwav_state;
}

}  // namespace shell
