// Which host device stands behind each RS-232C channel, and how the line is held back.
#pragma once

#include <array>
#include <memory>
#include <string>

namespace machine {

class SerialLine;

enum class FlowControl {
  rts_cts,   // hardware handshake (CRTSCTS): how a pen plotter holds the sender back
  xon_xoff,  // software handshake, for cables without the handshake lines
  none,
};

struct SerialSetup {
  std::array<std::string, 3> devices;  // tty paths of channels 1-3; empty: no device
  // Lines a front end puts behind channels 1-3 in place of a tty (the page's Web Serial port).
  std::array<std::shared_ptr<SerialLine>, 3> lines;
  FlowControl flow_control = FlowControl::rts_cts;
  // A byte transfer without a time-out gives up after this long without a byte going through:
  // longer than a plotter holds the line while it draws or changes pens.
  int idle_limit_ms = 60000;
};

}  // namespace machine
