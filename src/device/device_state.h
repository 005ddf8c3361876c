// The device layer's state: everything its drivers remember between calls, at its power-on
// values. One value lives in the program's state (shell/program_state.h); install_machine puts it
// back to power-on, since a newly installed machine is a machine just switched on.
#pragma once

#include <array>
#include <cstdint>

#include "device/dot_printer_codes.h"
#include "device/graph_area_geometry.h"
#include "device/installed.h"
#include "device/serial_port.h"
#include "device/text_screen.h"

namespace device {

inline constexpr uint8_t kPowerOnTextAttribute = 0xE1;  // white, visible

// text_screen.cpp: the window, the cursor, the attribute of written text and the output device.
struct text_screen_state {
  int top = 1, bottom = 25, left = 1, right = 80;
  int row = 1, column = 1;
  uint8_t attribute = kPowerOnTextAttribute;
  text_output_device output_device = kTextToScreen;
};

// keyboard.cpp: the last key read, a double-byte key's trail byte still to come, the mouse.
struct keyboard_state {
  int32_t last_key = 0;
  bool trail_pending = false;
  bool mouse_found = false;
};

// graphics_screen.cpp: the graphics driver. Coordinates are the callers' (y upwards from the bottom).
struct graphics_driver_state {
  int draw_page = 0;  // hardware page 0 or 1
  int clip_x1 = kScreenLeftX, clip_y1 = kScreenBottomY, clip_x2 = kScreenRightX, clip_y2 = kScreenTopY;
  int colour = 7;
  uint16_t pattern = 0xFFFF;
  int pen_x = 0, pen_y = 0;
};

// serial_port.cpp: the channel last opened, each channel's time-out and the user's abort.
struct serial_port_state {
  int32_t channel = kBuiltInChannel;
  std::array<int32_t, kLastChannel> timeout_ticks{};
  bool abort = false;
};

struct state {
  dot_printer_family copy_printer_family = kNecPrFamily;  // copy_printer.cpp, the hard copy's
  text_screen_state text_screen;
  keyboard_state keyboard;
  graphics_driver_state graphics_driver;
  bool screen_open = false;  // screen_setup.cpp: graphics_open has run since the last close
  serial_port_state serial_port;
};

// The layer's part of the installed program state (shell::install_program_state).
[[nodiscard]] inline state& device_state() {
  return device::installed<state>("device layer used with no program state installed");
}

}  // namespace device
