// Power-on reset of the device layer's own state, one function per file that keeps some.
// install_machine calls them all; nothing else should.
#pragma once

namespace device {

namespace detail {
void reset_text_screen_state();      // text_screen.cpp: window, cursor, attributes, output device
void reset_keyboard_state();         // keyboard.cpp: last key, pending trail byte, mouse found
void reset_graphics_screen_state();  // graphics_screen.cpp: pages, clip window, colour, pattern, pen
void reset_screen_setup_state();     // screen_setup.cpp: whether the screen is open
void reset_serial_port_state();      // serial_port.cpp: channel, time-outs, abort flag
}  // namespace detail

}  // namespace device
