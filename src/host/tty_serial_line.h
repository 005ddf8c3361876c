// A Linux tty behind an RS-232C channel: the device at the channel's --serial path, opened when
// the system first enables the channel and set raw with termios to the programmed format; what
// it can do now comes from poll, its modem lines from TIOCMGET.
#pragma once

#include <memory>
#include <string>

#include "host/notice_sink.h"
#include "host/serial_line.h"

namespace host {

// channel: 1-3, the channel the line serves (it names the line in notices); path: the tty;
// flow: the cable's handshake (without the hardware one the modem lines count as active).
[[nodiscard]] std::unique_ptr<SerialLine> make_tty_serial_line(int channel, std::string path,
                                                               FlowControl flow, NoticeSink notices);

}  // namespace host
