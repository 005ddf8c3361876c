/*
 * Turns the controller's port accesses into termios settings, ioctls and one-byte reads and writes
 * on a host tty. The first command write, and the first after a reset command, is the mode byte; a
 * later command that enables a direction opens the device if needed, then sets format and control
 * lines. Status reads retry the one byte the tty refused before they report what is ready. A
 * hang-up or error marks the channel lost, and it then answers without touching the tty until a
 * reset command lets the device go.
 */
#include "device/machine/rs232_channel.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "device/machine/fd_io.h"
#include "device/machine/machine.h"

namespace machine {

namespace {

constexpr uint8_t kCommandTxEnable = 0x01;
constexpr uint8_t kCommandDtr = 0x02;
constexpr uint8_t kCommandRxEnable = 0x04;
constexpr uint8_t kCommandRts = 0x20;
constexpr uint8_t kCommandInternalReset = 0x40;
constexpr int kDrainLimitMs = 2000;  // on release, bytes still queued get this long to go out

struct Speed {
  int baud;
  speed_t code;
};
constexpr Speed kSpeeds[] = {{50, B50},     {75, B75},     {110, B110},   {134, B134},    {150, B150},
                             {200, B200},   {300, B300},   {600, B600},   {1200, B1200},  {1800, B1800},
                             {2400, B2400}, {4800, B4800}, {9600, B9600}, {19200, B19200}};

// The standard rate within 2 % of the programmed one, or none.
const Speed* speed_for(int baud) {
  // The product form avoids integer division: for 9600 the difference may be up to 192, so 9766
  // still matches (166 * 50 = 8300).
  for (const Speed& s : kSpeeds)
    if (std::abs(s.baud - baud) * 50 <= s.baud) return &s;
  return nullptr;
}

// 0 for a speed outside the table, as when the tty kept a speed of its own.
int baud_of(speed_t code) {
  for (const Speed& s : kSpeeds)
    if (s.code == code) return s.baud;
  return 0;
}

}  // namespace

std::string Rs232Channel::name() const {
  return "serial channel " + std::to_string(number_);
}

bool Rs232Channel::lines_always_active(const Machine& m) const {
  return !has_modem_lines_ || m.serial_setup.flow_control != FlowControl::rts_cts;
}

void Rs232Channel::write_command(Machine& m, uint8_t value, int rate_baud) {
  if (expecting_mode_) {
    // The mode is only stored here; it reaches the tty with the next command that enables a
    // direction.
    mode_ = value;
    expecting_mode_ = false;
    return;
  }
  if (value & kCommandInternalReset) {
    expecting_mode_ = true;
    command_ = 0;
    // A line that hung up is let go, so that the next set-up opens the device afresh.
    if (lost_) release();
    return;
  }
  command_ = value;
  // A command that enables neither direction is remembered, but it neither opens the device nor
  // moves its lines.
  if (!(value & (kCommandTxEnable | kCommandRxEnable))) return;
  if (fd_ < 0) open_device(m);
  if (fd_ < 0) return;
  apply_format(m, rate_baud);
  set_control_lines();
}

void Rs232Channel::open_device(Machine& m) {
  const std::string& path = m.serial_setup.devices[static_cast<size_t>(number_ - 1)];
  if (path.empty()) return;
  // O_NOCTTY keeps the tty from becoming the program's controlling terminal; O_NONBLOCK keeps the
  // open from waiting for a carrier and a write from stalling the machine.
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    m.notice(errno_message(name() + ": cannot open", path));
    return;
  }
  // Doubles as the test for a tty and as the copy of its settings that release() puts back.
  if (::tcgetattr(fd, &saved_) != 0) {
    m.notice(name() + ": '" + path + "' is not a serial device");
    ::close(fd);
    return;
  }
  int lines = 0;
  has_modem_lines_ = ::ioctl(fd, TIOCMGET, &lines) == 0;
  fd_ = fd;
  path_ = path;
  lost_ = false;
  format_applied_ = false;
  pending_ = -1;
}

void Rs232Channel::apply_format(Machine& m, int rate_baud) {
  const FlowControl flow = m.serial_setup.flow_control;
  // Commands often repeat with the same programming; the tty is set again only when mode, rate or
  // flow control changed.
  if (format_applied_ && applied_mode_ == mode_ && applied_rate_ == rate_baud && applied_flow_ == flow)
    return;
  termios t = saved_;
  cfmakeraw(&t);
  // CLOCAL makes the tty ignore the carrier line, so a cable without it still works.
  t.c_cflag |= CLOCAL | CREAD;
  t.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
  static constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
  // Bits 2-3 of the mode give the size, bit 4 parity on, bit 5 even, bits 6-7 the stop bits. Mode
  // 0x7A gives size index 2 (CS7), even parity and one stop bit.
  t.c_cflag |= kSizes[(mode_ >> 2) & 3];
  if (mode_ & 0x10) t.c_cflag |= PARENB | ((mode_ & 0x20) ? 0 : PARODD);
  if ((mode_ >> 6) >= 2) t.c_cflag |= CSTOPB;  // 1.5 and 2 stop bits
  t.c_iflag &= ~(IXON | IXOFF | IXANY);
  if (flow == FlowControl::rts_cts) t.c_cflag |= CRTSCTS;
  if (flow == FlowControl::xon_xoff) t.c_iflag |= IXON | IXOFF;
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  if (rate_baud > 0) {
    if (const Speed* s = speed_for(rate_baud)) {
      cfsetispeed(&t, s->code);
      cfsetospeed(&t, s->code);
    } else {
      m.notice(name() + ": the host has no rate of " + std::to_string(rate_baud) + " baud; '" + path_ +
               "' keeps its own");
    }
  }
  applied_ = t;
  if (::tcsetattr(fd_, TCSANOW, &t) != 0)
    m.notice(errno_message(name() + ": cannot set the line format of", path_));
  // Set even after a failed tcsetattr, so that the notice does not come again with every command
  // of the same programming.
  format_applied_ = true;
  applied_mode_ = mode_;
  applied_rate_ = rate_baud;
  applied_flow_ = flow;
}

void Rs232Channel::set_control_lines() {
  if (!has_modem_lines_) return;
  // TIOCMBIS and TIOCMBIC change only the lines named in the mask, so DTR and RTS are set
  // independently.
  int dtr = TIOCM_DTR, rts = TIOCM_RTS;
  ::ioctl(fd_, (command_ & kCommandDtr) ? TIOCMBIS : TIOCMBIC, &dtr);
  // With the hardware handshake the tty drives RTS itself.
  if (!(applied_flow_ == FlowControl::rts_cts))
    ::ioctl(fd_, (command_ & kCommandRts) ? TIOCMBIS : TIOCMBIC, &rts);
}

void Rs232Channel::lose(Machine& m, const std::string& why) {
  // Only the first loss gives a notice. The descriptor stays open until release(), and lost_ is
  // cleared by the next successful open.
  if (lost_) return;
  lost_ = true;
  pending_ = -1;
  m.notice(name() + ": '" + path_ + "' " + why);
}

void Rs232Channel::lose_after_error(Machine& m) {
  // EIO is how a tty says that the other end has gone.
  lose(m, errno == EIO ? std::string("hung up") : std::string("failed: ") + std::strerror(errno));
}

// True when no byte is left waiting. EAGAIN and EINTR keep the byte for the next status read;
// other errors lose the channel.
bool Rs232Channel::flush_pending(Machine& m) {
  if (pending_ < 0) return true;
  const auto byte = static_cast<char>(pending_);
  const ssize_t n = ::write(fd_, &byte, 1);
  if (n == 1) {
    pending_ = -1;
    return true;
  }
  if (n < 0 && errno != EAGAIN && errno != EINTR) lose_after_error(m);
  return false;
}

uint8_t Rs232Channel::read_status(Machine& m) {
  if (fd_ < 0 || lost_) return 0;
  // The waiting byte goes first: the transmitter must not look ready while an older byte is still
  // held here.
  const bool nothing_pending = flush_pending(m);
  if (lost_) return 0;
  pollfd p{fd_, POLLIN | POLLOUT, 0};
  // A time-out of 0 only looks at the tty, so a status read does not wait.
  if (::poll(&p, 1, 0) < 0) return 0;
  if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) {
    lose(m, "hung up");
    return 0;
  }
  uint8_t status = 0;
  if ((command_ & kCommandTxEnable) && nothing_pending && (p.revents & POLLOUT))
    status |= kStatusTxReady | kStatusTxEmpty;
  if ((command_ & kCommandRxEnable) && (p.revents & POLLIN)) status |= kStatusRxReady;
  int lines = 0;
  if (lines_always_active(m) || (::ioctl(fd_, TIOCMGET, &lines) == 0 && (lines & TIOCM_DSR)))
    status |= kStatusDsr;
  return status;
}

uint8_t Rs232Channel::read_signals(Machine& m) {
  constexpr uint8_t kNothingPlugged = kSignalCd | kSignalCs | kSignalRi;
  if (fd_ < 0 || lost_) return kNothingPlugged;
  int lines = 0;
  // The bits are active low, so 0 reports all three signals as active.
  if (lines_always_active(m) || ::ioctl(fd_, TIOCMGET, &lines) != 0) return 0;
  uint8_t signals = 0;
  // With carrier and CTS up and no ring, only kSignalRi is set and the result is 0x80.
  if (!(lines & TIOCM_CAR)) signals |= kSignalCd;
  if (!(lines & TIOCM_CTS)) signals |= kSignalCs;
  if (!(lines & TIOCM_RNG)) signals |= kSignalRi;
  return signals;
}

void Rs232Channel::write_data(Machine& m, uint8_t value) {
  // A byte written while another still waits is dropped, so the sender has to see kStatusTxReady
  // first.
  if (fd_ < 0 || lost_ || pending_ >= 0) return;
  const auto byte = static_cast<char>(value);
  const ssize_t n = ::write(fd_, &byte, 1);
  if (n == 1) return;
  if (n < 0 && (errno == EAGAIN || errno == EINTR))
    pending_ = value;
  else
    lose_after_error(m);
}

uint8_t Rs232Channel::read_data(Machine& m) {
  if (fd_ < 0 || lost_) return 0;
  char byte = 0;
  const ssize_t n = ::read(fd_, &byte, 1);
  if (n == 1) return static_cast<uint8_t>(byte);
  if (n == 0)
    lose(m, "hung up");
  else if (errno != EAGAIN && errno != EINTR)
    lose_after_error(m);
  // A 0 can also be a received byte; kStatusRxReady tells whether one is there.
  return 0;
}

HostLineFormat Rs232Channel::host_line() const {
  HostLineFormat f;
  if (fd_ < 0 || !format_applied_) return f;
  const termios& t = applied_;
  f.open = true;
  f.baud = baud_of(cfgetospeed(&t));
  static constexpr int kBits[] = {5, 6, 7, 8};
  const tcflag_t size = t.c_cflag & CSIZE;
  f.data_bits = kBits[size == CS5 ? 0 : size == CS6 ? 1 : size == CS7 ? 2 : 3];
  f.parity = !(t.c_cflag & PARENB) ? 'N' : (t.c_cflag & PARODD) ? 'O' : 'E';
  f.stop_bits = (t.c_cflag & CSTOPB) ? 2 : 1;
  f.rts_cts = (t.c_cflag & CRTSCTS) != 0;
  f.xon_xoff = (t.c_iflag & IXON) != 0;
  return f;
}

void Rs232Channel::release() {
  if (fd_ < 0) return;
  if (!lost_) {
    // Restoring the settings takes effect at once, so bytes still queued would go out in the wrong
    // format. The limit keeps a device that holds the line from blocking the release for good.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDrainLimitMs);
    int queued = 0;
    while (::ioctl(fd_, TIOCOUTQ, &queued) == 0 && queued > 0 && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::tcsetattr(fd_, TCSANOW, &saved_);
  ::close(fd_);
  fd_ = -1;
  format_applied_ = false;
}

}  // namespace machine
