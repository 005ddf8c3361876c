#include "shell/settings_records.h"

print_settings_record print_settings;
serial_settings_record serial_settings;
settings_menu_positions_record settings_menu_positions;

void reset_settings_records() {
  print_settings = {};
  serial_settings = {};
  settings_menu_positions = {};
}
