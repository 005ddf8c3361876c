// The settings kept between runs in MTFSIMUL.DEF: three print settings and the RS-232C line.
// Both records live for the whole run; the screens change them in place.
#pragma once

#include <cstdint>

struct print_settings_record {
  int32_t paper_size = 1;          // 1 A4, 2 A3, 3 B5, 4 B4, 5 B3
  float char_size_setting = 2.5f;  // character size of graph labels
  int32_t printer_family = 0;      // 0 NEC PR family, 1 Epson ESC/P family (screen hard copy)
};

struct serial_settings_record {
  int32_t serial_channel = 1;  // 1 to 3, 1 the built-in port
  int32_t serial_baud = 2400;
  int32_t serial_data_bits = 8;
  int32_t serial_stop_bits = 1;
  int32_t serial_parity = 0;  // 0 none, 1 odd, 2 even
};

extern print_settings_record print_settings;
extern serial_settings_record serial_settings;

// Where the settings menus open next time (they remember the item chosen last).
struct settings_menu_positions_record {
  int32_t settings_menu = 1;
  int32_t paper_menu = 1;
  int32_t printer_menu = 1;
};

extern settings_menu_positions_record settings_menu_positions;

// Puts the records back to their starting values (for a fresh run).
void reset_settings_records();
