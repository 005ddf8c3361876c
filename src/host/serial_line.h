// Linux side of an RS-232C channel: the device that carries the bytes of the channel's 8251.
// The emulated channel keeps the controller's own state (mode byte, command); a line connects a
// device, takes the programmed format and answers what the device can do now.
#pragma once

#include <cstdint>

namespace host {

// How the line is held back when the receiver cannot take more.
enum class FlowControl {
  rts_cts,   // hardware handshake (CRTSCTS): how a pen plotter holds the sender back
  xon_xoff,  // software handshake, for cables without the handshake lines
  none,
};

// The line format a channel programs: from its mode byte, its clock and the platform's handshake.
struct SerialLineFormat {
  int rate_baud = 0;  // 0: the channel has no rate of its own (the device keeps its speed)
  int data_bits = 8;
  char parity = 'N';  // 'N', 'O', 'E'
  int stop_bits = 1;  // 1, or 2 for 1.5 and 2
  FlowControl flow = FlowControl::rts_cts;
};

// The settings a line gave its device (a pty keeps only some of them).
struct HostLineFormat {
  bool open = false;
  int baud = 0;
  int data_bits = 0;
  char parity = 'N';  // 'N', 'O', 'E'
  int stop_bits = 0;
  bool rts_cts = false;
  bool xon_xoff = false;
};

// What the device can do at this moment.
struct [[nodiscard]] SerialLineState {
  bool can_send = false;  // takes a byte now
  bool has_byte = false;  // a received byte waits
  bool dsr = false;       // data set ready
};

// The modem lines the signal port shows, true for an active line.
struct [[nodiscard]] ModemLines {
  bool carrier_detect = true;
  bool clear_to_send = true;
  bool ring = true;
};

class SerialLine {
 public:
  virtual ~SerialLine() = default;
  // Connects the device if it is not yet; false when there is none (nothing plugged in).
  [[nodiscard]] virtual bool connect() = 0;
  virtual void set_format(const SerialLineFormat& format) = 0;
  virtual void set_control_lines(bool dtr, bool rts) = 0;
  [[nodiscard]] virtual SerialLineState state() = 0;
  [[nodiscard]] virtual ModemLines modem_lines() = 0;
  // A byte for the device; it goes when state() said can_send.
  virtual void send(uint8_t byte) = 0;
  // The oldest received byte (0 when none).
  [[nodiscard]] virtual uint8_t receive() = 0;
  // The device hung up or failed since it was connected (the reason went to the line's notices).
  [[nodiscard]] virtual bool lost() const = 0;
  // Lets the device go; the next connect() connects it afresh.
  virtual void disconnect() = 0;
  [[nodiscard]] virtual HostLineFormat host_format() const = 0;
};

}  // namespace host
