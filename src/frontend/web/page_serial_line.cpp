#include "frontend/web/page_serial_line.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "frontend/web/page_bridge.h"

namespace web_frontend {

namespace {

constexpr int kStandardRates[] = {75, 150, 300, 600, 1200, 2400, 4800, 9600, 19200};
constexpr int kRateWithoutClock = 9600;  // a channel without a clock of its own
const char* const kName = "serial channel 1";

// The standard rate within 2 % of the programmed one, or the programmed one.
int standard_rate(int baud) {
  if (baud <= 0) return kRateWithoutClock;
  for (int rate : kStandardRates)
    if (std::abs(rate - baud) * 50 <= rate) return rate;
  return baud;
}

[[nodiscard]] bool same_format(const host::SerialLineFormat& a, const host::SerialLineFormat& b) {
  return a.rate_baud == b.rate_baud && a.data_bits == b.data_bits && a.parity == b.parity &&
         a.stop_bits == b.stop_bits && a.flow == b.flow;
}

class PageSerialLine final : public host::SerialLine {
 public:
  explicit PageSerialLine(host::NoticeSink notices) : notices_(std::move(notices)) {}

  bool connect() override {
    if (connected_) return true;
    if (!page_serial_port_chosen()) return false;
    connected_ = true;
    format_applied_ = false;
    lost_ = false;
    return true;
  }

  void set_format(const host::SerialLineFormat& format) override {
    if (format_applied_ && same_format(format, applied_)) return;
    PageSerialOptions o;
    o.baud = standard_rate(format.rate_baud);
    o.data_bits = format.data_bits;
    o.parity = format.parity;
    o.stop_bits = format.stop_bits;
    o.hardware_flow = format.flow == host::FlowControl::rts_cts;
    lost_ = false;
    (void)page_serial_open(o);  // a port that did not open says so in the status read below
    options_ = o;
    applied_ = format;
    format_applied_ = true;
    tell_loss(page_serial_status().loss);
  }

  void set_control_lines(bool dtr, bool rts) override {
    // With the hardware handshake the port drives RTS itself.
    page_serial_set_signals(dtr, !options_.hardware_flow, rts);
  }

  host::SerialLineState state() override {
    const PageSerialStatus s = page_serial_status();
    host::SerialLineState state;
    if (tell_loss(s.loss)) return state;
    state.can_send = s.can_send;
    state.has_byte = s.has_byte;
    state.dsr = !lines_used(s) || s.dsr;
    return state;
  }

  host::ModemLines modem_lines() override {
    const PageSerialStatus s = page_serial_status();
    host::ModemLines lines;
    if (!lines_used(s)) return lines;
    lines.carrier_detect = s.carrier_detect;
    lines.clear_to_send = s.clear_to_send;
    lines.ring = s.ring;
    return lines;
  }

  void send(uint8_t byte) override { page_serial_send(byte); }

  uint8_t receive() override {
    const int byte = page_serial_receive();
    return byte < 0 ? 0 : static_cast<uint8_t>(byte);
  }

  bool lost() const override { return connected_ && lost_; }

  void disconnect() override {
    if (!connected_) return;
    page_serial_close();
    connected_ = false;
    format_applied_ = false;
  }

  host::HostLineFormat host_format() const override {
    host::HostLineFormat f;
    if (!connected_ || !format_applied_) return f;
    f.open = true;
    f.baud = options_.baud;
    f.data_bits = options_.data_bits;
    f.parity = options_.parity;
    f.stop_bits = options_.stop_bits;
    f.rts_cts = options_.hardware_flow;
    return f;
  }

 private:
  // The modem lines count: the port reports them and the handshake uses them.
  [[nodiscard]] bool lines_used(const PageSerialStatus& s) const {
    return s.signals_known && options_.hardware_flow;
  }

  // The port is lost when the page says so; the reason is told once. True when it is lost.
  bool tell_loss(PageSerialLoss loss) {
    if (loss == PageSerialLoss::kNone) return false;
    if (!lost_ && notices_)
      notices_(std::string(kName) + ": the Web Serial port " +
               (loss == PageSerialLoss::kHungUp ? "hung up" : "failed (see the browser's console)"));
    lost_ = true;
    return true;
  }

  host::NoticeSink notices_;
  bool connected_ = false;
  bool format_applied_ = false;
  bool lost_ = false;  // seen lost by the last look at the page
  host::SerialLineFormat applied_{};
  PageSerialOptions options_{};
};

}  // namespace

std::shared_ptr<host::SerialLine> make_page_serial_line(host::NoticeSink notices) {
  return std::make_shared<PageSerialLine>(std::move(notices));
}

}  // namespace web_frontend
