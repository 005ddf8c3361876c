// The RS-232C line of a plot: the parameter screen that steps each value through its allowed
// ones, and the check that a plotter answers on the line.
#pragma once

#include <cstdint>

#include "device/serial_port.h"

namespace shell {

// Rows 12-17 of the panel: channel, baud rate, data bits, stop bits, parity and " 設定終了  ".
// RETURN on a value steps it (changed in place at once); the list opens on " 設定終了  ".
// end_key out: RETURN when the user chose " 設定終了  ", ESC otherwise.
void serial_parameter_screen(device::serial_line_parameters& line, int32_t& end_key);
// The first of those rows, the top of the screen's box (the last is the panel's last box row).
inline constexpr int32_t kSerialParametersTopRow = 12;

// Opens the line, sends "IN;" and "OC;" and waits for one reply line. result out:
// kPlotterAnswered, or kPlotterLineFailed after the reason was shown in red on row 20 with the
// 1500 ms tone ("電源OFFまたは未接続": the line cannot be opened; "設定値が無効": no reply).
inline constexpr int32_t kPlotterAnswered = 0;
inline constexpr int32_t kPlotterLineFailed = 1;
void check_plotter_line(const device::serial_line_parameters& line, int32_t& result);

}  // namespace shell
