// A termios tty as the device of an RS-232C channel (Linux side).
#include "host/tty_serial_line.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <utility>

#include "host/ending_signals.h"
#include "host/fd_io.h"
#include "text/message_text.h"

namespace host {

namespace {

constexpr int kDrainLimitMs = 2000;  // on release, bytes still queued get this long to go out

struct Speed {
  int baud;
  speed_t code;
};
constexpr Speed kSpeeds[] = {{50, B50},     {75, B75},     {110, B110},   {134, B134},    {150, B150},
                             {200, B200},   {300, B300},   {600, B600},   {1200, B1200},  {1800, B1800},
                             {2400, B2400}, {4800, B4800}, {9600, B9600}, {19200, B19200}};

// The standard rate within 2 % of the programmed one, or none.
[[nodiscard]] const Speed* speed_for(int baud) {
  for (const Speed& s : kSpeeds)
    if (std::abs(s.baud - baud) * 50 <= s.baud) return &s;
  return nullptr;
}

int baud_of(speed_t code) {
  for (const Speed& s : kSpeeds)
    if (s.code == code) return s.baud;
  return 0;
}

class TtySerialLine final : public SerialLine {
 public:
  TtySerialLine(int channel, std::string path, FlowControl flow, NoticeSink notices)
      : channel_(channel), device_(std::move(path)), flow_(flow), notices_(std::move(notices)) {}
  ~TtySerialLine() override { disconnect(); }  // the tty gets its own settings back

  bool connect() override;
  void set_format(const SerialLineFormat& format) override;
  void set_control_lines(bool dtr, bool rts) override;
  SerialLineState state() override;
  ModemLines modem_lines() override;
  void send(uint8_t byte) override;
  uint8_t receive() override;
  bool lost() const override { return lost_; }
  void disconnect() override;
  HostLineFormat host_format() const override;

 private:
  std::string name() const { return "serial channel " + std::to_string(channel_); }
  void notice(const std::string& text) const {
    if (notices_) notices_(text);
  }
  void lose(const std::string& why);
  void lose_after_error();  // after a failed read or write, errno set
  [[nodiscard]] bool flush_pending();
  // Modem lines count as active: the device has none, or the cable's handshake is not used.
  [[nodiscard]] bool lines_always_active() const {
    return !has_modem_lines_ || flow_ != FlowControl::rts_cts;
  }

  int channel_;
  std::string device_;  // the tty to open
  FlowControl flow_;
  NoticeSink notices_;
  int fd_ = -1;
  std::string path_;
  termios saved_{};
  termios applied_{};
  bool has_modem_lines_ = false;
  bool lost_ = false;
  bool format_applied_ = false;
  SerialLineFormat applied_format_{};
  int pending_ = -1;        // a byte the tty did not take yet
  int settings_slot_ = -1;  // saved_ recorded for a signal that ends the program
};

bool TtySerialLine::connect() {
  if (fd_ >= 0) return true;
  const std::string& path = device_;
  if (path.empty()) return false;
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    notice(errno_message(name() + ": cannot open", path));
    return false;
  }
  if (::tcgetattr(fd, &saved_) != 0) {
    notice(name() + ": '" + text::shown_name(path) + "' is not a serial device");
    ::close(fd);
    return false;
  }
  int lines = 0;
  has_modem_lines_ = ::ioctl(fd, TIOCMGET, &lines) == 0;
  fd_ = fd;
  settings_slot_ = keep_tty_settings(fd, saved_);
  path_ = path;
  lost_ = false;
  format_applied_ = false;
  pending_ = -1;
  return true;
}

void TtySerialLine::set_format(const SerialLineFormat& format) {
  if (format_applied_ && applied_format_.rate_baud == format.rate_baud &&
      applied_format_.data_bits == format.data_bits && applied_format_.parity == format.parity &&
      applied_format_.stop_bits == format.stop_bits && applied_format_.flow == format.flow)
    return;
  termios t = saved_;
  cfmakeraw(&t);
  t.c_cflag |= CLOCAL | CREAD;
  t.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
  static constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
  t.c_cflag |= kSizes[format.data_bits - 5];
  if (format.parity != 'N') t.c_cflag |= PARENB | (format.parity == 'O' ? PARODD : 0);
  if (format.stop_bits >= 2) t.c_cflag |= CSTOPB;
  t.c_iflag &= ~(IXON | IXOFF | IXANY);
  if (format.flow == FlowControl::rts_cts) t.c_cflag |= CRTSCTS;
  if (format.flow == FlowControl::xon_xoff) t.c_iflag |= IXON | IXOFF;
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  if (format.rate_baud > 0) {
    if (const Speed* s = speed_for(format.rate_baud)) {
      cfsetispeed(&t, s->code);
      cfsetospeed(&t, s->code);
    } else {
      notice(name() + ": the host has no rate of " + std::to_string(format.rate_baud) + " baud; '" +
             text::shown_name(path_) + "' keeps its own");
    }
  }
  applied_ = t;
  if (::tcsetattr(fd_, TCSANOW, &t) != 0)
    notice(errno_message(name() + ": cannot set the line format of", path_));
  format_applied_ = true;
  applied_format_ = format;
}

void TtySerialLine::set_control_lines(bool dtr, bool rts) {
  if (!has_modem_lines_) return;
  int dtr_bit = TIOCM_DTR, rts_bit = TIOCM_RTS;
  ::ioctl(fd_, dtr ? TIOCMBIS : TIOCMBIC, &dtr_bit);
  // With the hardware handshake the tty drives RTS itself.
  if (!(applied_format_.flow == FlowControl::rts_cts)) ::ioctl(fd_, rts ? TIOCMBIS : TIOCMBIC, &rts_bit);
}

void TtySerialLine::lose(const std::string& why) {
  if (lost_) return;
  lost_ = true;
  pending_ = -1;
  notice(name() + ": '" + text::shown_name(path_) + "' " + why);
}

void TtySerialLine::lose_after_error() {
  // EIO is how a tty says that the other end has gone.
  lose(errno == EIO ? std::string("hung up") : std::string("failed: ") + std::strerror(errno));
}

bool TtySerialLine::flush_pending() {
  if (pending_ < 0) return true;
  const auto byte = static_cast<char>(pending_);
  const ssize_t n = ::write(fd_, &byte, 1);
  if (n == 1) {
    pending_ = -1;
    return true;
  }
  if (n < 0 && errno != EAGAIN && errno != EINTR) lose_after_error();
  return false;
}

SerialLineState TtySerialLine::state() {
  SerialLineState s;
  if (fd_ < 0 || lost_) return s;
  const bool nothing_pending = flush_pending();
  if (lost_) return s;
  pollfd p{fd_, POLLIN | POLLOUT, 0};
  if (::poll(&p, 1, 0) < 0) return s;
  if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) {
    lose("hung up");
    return s;
  }
  s.can_send = nothing_pending && (p.revents & POLLOUT);
  s.has_byte = (p.revents & POLLIN) != 0;
  int lines = 0;
  s.dsr = lines_always_active() || (::ioctl(fd_, TIOCMGET, &lines) == 0 && (lines & TIOCM_DSR));
  return s;
}

ModemLines TtySerialLine::modem_lines() {
  ModemLines l;
  int lines = 0;
  if (fd_ < 0 || lines_always_active() || ::ioctl(fd_, TIOCMGET, &lines) != 0) return l;
  l.carrier_detect = (lines & TIOCM_CAR) != 0;
  l.clear_to_send = (lines & TIOCM_CTS) != 0;
  l.ring = (lines & TIOCM_RNG) != 0;
  return l;
}

void TtySerialLine::send(uint8_t value) {
  if (fd_ < 0 || lost_ || pending_ >= 0) return;
  const auto byte = static_cast<char>(value);
  const ssize_t n = ::write(fd_, &byte, 1);
  if (n == 1) return;
  if (n < 0 && (errno == EAGAIN || errno == EINTR))
    pending_ = value;
  else
    lose_after_error();
}

uint8_t TtySerialLine::receive() {
  if (fd_ < 0 || lost_) return 0;
  char byte = 0;
  const ssize_t n = ::read(fd_, &byte, 1);
  if (n == 1) return static_cast<uint8_t>(byte);
  if (n == 0)
    lose("hung up");
  else if (errno != EAGAIN && errno != EINTR)
    lose_after_error();
  return 0;
}

HostLineFormat TtySerialLine::host_format() const {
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

void TtySerialLine::disconnect() {
  if (fd_ < 0) return;
  bool stuck = lost_;
  if (!lost_) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDrainLimitMs);
    int queued = 0;
    bool known = false;
    while ((known = ::ioctl(fd_, TIOCOUTQ, &queued) == 0) && queued > 0 &&
           std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    stuck = !known || queued > 0;  // a tty that cannot tell is not waited for either
  }
  // What has not gone out by now never will: dropped, so that closing does not wait for it. A
  // line that took everything is not flushed: on a pty the queue reads empty while the last bytes
  // may still be on their way to the other side, and a flush would discard them.
  if (stuck) ::tcflush(fd_, TCOFLUSH);
  ::tcsetattr(fd_, TCSANOW, &saved_);
  forget_tty_settings(settings_slot_);
  settings_slot_ = -1;
  ::close(fd_);
  fd_ = -1;
  format_applied_ = false;
}

}  // namespace

std::unique_ptr<SerialLine> make_tty_serial_line(int channel, std::string path, FlowControl flow,
                                                 NoticeSink notices) {
  return std::make_unique<TtySerialLine>(channel, std::move(path), flow, std::move(notices));
}

}  // namespace host
