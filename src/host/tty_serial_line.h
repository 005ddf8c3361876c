// A host tty behind an RS-232C channel: the tty of the channel's --serial path, opened when the
// system first enables the channel and set raw with termios to the programmed format; what it
// can do now comes from poll, its modem lines from TIOCMGET.
#pragma once

#include <memory>

#include "host/serial_line.h"

namespace machine {

// channel: 1-3, the channel whose path in SerialSetup::devices the line opens.
std::unique_ptr<SerialLine> make_tty_serial_line(int channel);

}  // namespace machine
