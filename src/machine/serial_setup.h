// Which host device stands behind each RS-232C channel, and how the line is held back.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "host/serial_line.h"

namespace machine {

struct SerialSetup {
  std::array<std::string, 3> devices;  // tty paths of channels 1-3; empty: no device
  // Lines a front end puts behind channels 1-3 in place of a tty (the page's Web Serial port).
  std::array<std::shared_ptr<host::SerialLine>, 3> lines;
  host::FlowControl flow_control = host::FlowControl::rts_cts;
  // A byte transfer without a time-out gives up after this long without a byte going through:
  // longer than a plotter holds the line while it draws or changes pens.
  int idle_limit_ms = 60000;
};

}  // namespace machine
