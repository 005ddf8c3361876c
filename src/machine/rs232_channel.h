// One RS-232C channel of the machine: an 8251 serial controller as the system programs it, with
// a host line behind it (a tty natively, or the line a front end gives in SerialSetup::lines).
// The programmed line format (rate, bits, parity, stop bits) goes to the line; the controller's
// ready bits come from what the line can do now, the signal port's modem lines from the line's.
// Without a device the channel answers as a port with nothing plugged in.
#pragma once

#include <cstdint>
#include <memory>

#include "host/serial_line.h"

namespace machine {

class Machine;

// 8251 status bits.
inline constexpr uint8_t kStatusTxReady = 0x01;
inline constexpr uint8_t kStatusRxReady = 0x02;
inline constexpr uint8_t kStatusTxEmpty = 0x04;
inline constexpr uint8_t kStatusDsr = 0x80;
// Signal port bits, active low: carrier detect, clear to send, ring indicator.
inline constexpr uint8_t kSignalCd = 0x20;
inline constexpr uint8_t kSignalCs = 0x40;
inline constexpr uint8_t kSignalRi = 0x80;

class Rs232Channel {
 public:
  explicit Rs232Channel(int number) : number_(number) {}
  ~Rs232Channel() { release(); }
  Rs232Channel(const Rs232Channel&) = delete;
  Rs232Channel& operator=(const Rs232Channel&) = delete;

  // Every port access is given the machine; the command write uses it to find the channel's
  // line and where the line's notices go.
  // Command port write: a mode byte after a reset, a command otherwise. rate_baud is the rate the
  // channel's clock gives now (0: the channel has no rate of its own, the tty keeps its speed).
  void write_command(Machine& m, uint8_t value, int rate_baud);
  [[nodiscard]] uint8_t read_status();
  [[nodiscard]] uint8_t read_signals();
  void write_data(uint8_t value);
  [[nodiscard]] uint8_t read_data();

  // No byte can go through: the channel has no device, or it hung up or failed since it was opened.
  [[nodiscard]] bool line_down() const { return !line_ || line_->lost(); }
  [[nodiscard]] uint8_t mode() const { return mode_; }
  // Bytes handed to the line since power-on.
  [[nodiscard]] uint64_t bytes_sent() const { return bytes_sent_; }
  [[nodiscard]] uint8_t command() const { return command_; }
  [[nodiscard]] host::HostLineFormat host_line() const;

 private:
  void release();

  int number_;
  bool expecting_mode_ = true;
  uint8_t mode_ = 0;
  uint8_t command_ = 0;
  uint64_t bytes_sent_ = 0;
  std::shared_ptr<host::SerialLine> line_;  // the connected line, none without a device
};

}  // namespace machine
