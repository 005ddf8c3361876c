// The settings kept between runs in MTFSIMUL.DEF: three print settings and the RS-232C line.
// Both records live for the whole run; the screens change them in place.
#pragma once

#include <cstdint>

#include "device/serial_port.h"

struct print_settings_record {
  int32_t paper_size = 1;          // 1 A4, 2 A3, 3 B5, 4 B4, 5 B3
  float char_size_setting = 2.5f;  // character size of graph labels
  int32_t printer_family = 0;      // 0 NEC PR family, 1 Epson ESC/P family (screen hard copy)
};

// The RS-232C line to the plotter as the settings keep it (lines 4-8 of the file: serial_channel,
// serial_baud, serial_data_bits, serial_stop_bits, serial_parity). The parameter screen steps it
// in place; the plotter's own line (plotter_port) takes it over only once a plotter answered.
using serial_settings_record = serial_line_parameters;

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
