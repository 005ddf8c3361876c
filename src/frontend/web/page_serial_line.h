// Channel 1 on the page: the Web Serial port the person at the machine chose (a plotter on a
// USB-serial adapter). The port opens with the programmed format when the system enables the
// channel; without a chosen port the channel has no device.
#pragma once

#include <memory>

#include "host/notice_sink.h"
#include "host/serial_line.h"

namespace web_frontend {

// notices: where the line tells that the port hung up or failed.
[[nodiscard]] std::shared_ptr<host::SerialLine> make_page_serial_line(host::NoticeSink notices);

}  // namespace web_frontend
