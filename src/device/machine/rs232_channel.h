// One RS-232C channel of the machine: an 8251 serial controller as the system programs it, with
// a host tty behind it. The programmed line format (rate, bits, parity, stop bits) becomes the
// tty's termios settings; the controller's ready bits come from what the tty can do now, the
// signal port's modem lines from the tty's. Without a device the channel answers as a port with
// nothing plugged in.
#pragma once

#include <termios.h>

#include <cstdint>
#include <string>

#include "device/machine/serial_setup.h"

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

// The settings the channel gave its tty (a pty keeps only some of them).
struct HostLineFormat {
  bool open = false;
  int baud = 0;
  int data_bits = 0;
  char parity = 'N';  // 'N', 'O', 'E'
  int stop_bits = 0;
  bool rts_cts = false;
  bool xon_xoff = false;
};

class Rs232Channel {
 public:
  explicit Rs232Channel(int number) : number_(number) {}
  ~Rs232Channel() { release(); }  // the tty gets its own settings back
  Rs232Channel(const Rs232Channel&) = delete;
  Rs232Channel& operator=(const Rs232Channel&) = delete;

  // Command port write: a mode byte after a reset, a command otherwise. rate_baud is the rate the
  // channel's clock gives now (0: the channel has no rate of its own, the tty keeps its speed).
  void write_command(Machine& m, uint8_t value, int rate_baud);
  uint8_t read_status(Machine& m);
  uint8_t read_signals(Machine& m);
  void write_data(Machine& m, uint8_t value);
  uint8_t read_data(Machine& m);

  // No byte can go through: the channel has no device, or it hung up or failed since it was opened.
  bool line_down() const { return fd_ < 0 || lost_; }
  uint8_t mode() const { return mode_; }
  uint8_t command() const { return command_; }
  HostLineFormat host_line() const;

 private:
  void open_device(Machine& m);
  void apply_format(Machine& m, int rate_baud);
  void set_control_lines();
  void lose(Machine& m, const std::string& why);
  void lose_after_error(Machine& m);  // after a failed read or write, errno set
  bool flush_pending(Machine& m);
  // Modem lines count as active: the device has none, or the cable's handshake is not used.
  bool lines_always_active(const Machine& m) const;
  void release();
  std::string name() const;

  int number_;
  bool expecting_mode_ = true;
  uint8_t mode_ = 0;
  uint8_t command_ = 0;
  int fd_ = -1;
  std::string path_;
  termios saved_{};
  termios applied_{};
  bool has_modem_lines_ = false;
  bool lost_ = false;
  bool format_applied_ = false;
  uint8_t applied_mode_ = 0;
  int applied_rate_ = 0;
  FlowControl applied_flow_ = FlowControl::rts_cts;
  int pending_ = -1;  // a byte the tty did not take yet
};

}  // namespace machine
