// Which host device stands behind each RS-232C channel, and how the line is held back.
#pragma once

#include <array>
#include <string>

namespace machine {

enum class FlowControl {
  rts_cts,   // hardware handshake (CRTSCTS): how a pen plotter holds the sender back
  xon_xoff,  // software handshake, for cables without the handshake lines
  none,
};

struct SerialSetup {
  std::array<std::string, 3> devices;  // tty paths of channels 1-3; empty: no device
  FlowControl flow_control = FlowControl::rts_cts;
  // A byte transfer without a time-out gives up after this long without a byte going through:
  // longer than a plotter holds the line while it draws or changes pens.
  int idle_limit_ms = 60000;
};

}  // namespace machine
