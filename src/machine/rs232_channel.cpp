#include "machine/rs232_channel.h"

#include "host/tty_serial_line.h"
#include "machine/machine.h"

namespace machine {

namespace {

constexpr uint8_t kCommandTxEnable = 0x01;
constexpr uint8_t kCommandDtr = 0x02;
constexpr uint8_t kCommandRxEnable = 0x04;
constexpr uint8_t kCommandRts = 0x20;
constexpr uint8_t kCommandInternalReset = 0x40;

// The mode byte's format: bits 3-2 character length, bit 4 parity enable, bit 5 even parity,
// bits 7-6 stop bits (1.5 and 2 both count as 2).
host::SerialLineFormat format_of(uint8_t mode, int rate_baud, host::FlowControl flow) {
  host::SerialLineFormat f;
  f.rate_baud = rate_baud;
  f.data_bits = 5 + ((mode >> 2) & 3);
  f.parity = !(mode & 0x10) ? 'N' : (mode & 0x20) ? 'E' : 'O';
  f.stop_bits = (mode >> 6) >= 2 ? 2 : 1;
  f.flow = flow;
  return f;
}

}  // namespace

void Rs232Channel::write_command(Machine& m, uint8_t value, int rate_baud) {
  if (expecting_mode_) {
    mode_ = value;
    expecting_mode_ = false;
    return;
  }
  if (value & kCommandInternalReset) {
    expecting_mode_ = true;
    command_ = 0;
    // A line that hung up is let go, so that the next set-up connects the device afresh.
    if (line_ && line_->lost()) release();
    return;
  }
  command_ = value;
  if (!(value & (kCommandTxEnable | kCommandRxEnable))) return;
  if (!line_) {
    const size_t index = static_cast<size_t>(number_ - 1);
    std::shared_ptr<host::SerialLine> line = m.serial_setup.lines[index];
    if (!line) {
      // The channel's own tty: the path and handshake it was given; its notices go to the machine.
      const std::string& path = m.serial_setup.devices[index];
      if (path.empty()) return;  // nothing plugged in
      line = host::make_tty_serial_line(number_, path, m.serial_setup.flow_control,
                                        [&m](const std::string& text) { m.notice(text); });
    }
    if (!line->connect()) return;
    line_ = line;
  }
  line_->set_format(format_of(mode_, rate_baud, m.serial_setup.flow_control));
  line_->set_control_lines((command_ & kCommandDtr) != 0, (command_ & kCommandRts) != 0);
}

uint8_t Rs232Channel::read_status() {
  if (line_down()) return 0;
  const host::SerialLineState s = line_->state();
  if (line_->lost()) return 0;
  uint8_t status = 0;
  if ((command_ & kCommandTxEnable) && s.can_send) status |= kStatusTxReady | kStatusTxEmpty;
  if ((command_ & kCommandRxEnable) && s.has_byte) status |= kStatusRxReady;
  if (s.dsr) status |= kStatusDsr;
  return status;
}

uint8_t Rs232Channel::read_signals() {
  constexpr uint8_t kNothingPlugged = kSignalCd | kSignalCs | kSignalRi;
  if (line_down()) return kNothingPlugged;
  const host::ModemLines l = line_->modem_lines();
  uint8_t signals = 0;
  if (!l.carrier_detect) signals |= kSignalCd;
  if (!l.clear_to_send) signals |= kSignalCs;
  if (!l.ring) signals |= kSignalRi;
  return signals;
}

void Rs232Channel::write_data(uint8_t value) {
  if (line_down()) return;
  line_->send(value);
  ++bytes_sent_;
}

uint8_t Rs232Channel::read_data() {
  if (line_down()) return 0;
  return line_->receive();
}

host::HostLineFormat Rs232Channel::host_line() const {
  return line_ ? line_->host_format() : host::HostLineFormat{};
}

void Rs232Channel::release() {
  if (!line_) return;
  line_->disconnect();
  line_.reset();
}

}  // namespace machine
