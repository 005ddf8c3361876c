// The program's state as one piece: every global record of the layers, put back at once to the
// values it holds when the program starts.
#pragma once

namespace shell {

// Puts back to their power-on values:
//   device   the hard copy's printer family (copy_printer.h)
//   graph    graphics_state, pen_state, plot_window, device_rects, device_extents,
//            plotter_port, the plot line sink, graph_frame
//   ui       help_section, the menu box colour
//   screens  computation_state, square_wave_table_lines, the plotter output's destination choice
//   shell    print_settings, serial_settings, settings_menu_positions, help_sections,
//            help_file_path, settings_file_path, optiwav_state
// The numeric core keeps no state. The device layer's driver state (text window and cursor, keyboard,
// graphics pages, screen set-up, serial channel) belongs to the machine and is reset by
// device::install_machine; the plotter and screen devices start afresh with every picture (open_output).
// Needs no machine.
void reset_program_state();

}  // namespace shell
