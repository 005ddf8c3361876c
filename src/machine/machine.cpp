#include "machine/machine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

namespace machine {

void GraphicsVram::reset_palette() {
  // The driver's start-up palette: 0-7 digital colours, 8 grey, 9-15 colours 1-7 at intensity 10.
  static constexpr Rgb4 kDefault[16] = {
      {0, 0, 0}, {0, 0, 15}, {15, 0, 0}, {15, 0, 15}, {0, 15, 0}, {0, 15, 15}, {15, 15, 0}, {15, 15, 15},
      {7, 7, 7}, {0, 0, 10}, {10, 0, 0}, {10, 0, 10}, {0, 10, 0}, {0, 10, 10}, {10, 10, 0}, {10, 10, 10}};
  std::copy(std::begin(kDefault), std::end(kDefault), palette.begin());
}

void Keyboard::press(uint8_t scan_code, uint8_t char_code) {
  down[scan_code & 0x7F] = true;
  if (scan_code == scan::kStop || scan_code == scan::kCopy || scan_code == scan::kShift ||
      scan_code == scan::kCtrl)
    return;
  if (buffer.size() < kBufferSize) buffer.push_back({char_code, scan_code});
}

void Keyboard::type_byte(uint8_t char_code) {
  if (buffer.size() < kBufferSize) buffer.push_back({char_code, scan::kCharacter});
}

void Mouse::move_by(int dx, int dy) {
  x = std::clamp(x + dx, x_min, x_max);
  y = std::clamp(y + dy, y_min, y_max);
}

Machine::Machine(Host* host) : host_(host) {}

void Machine::sleep_ms(int ms) {
  if (host_)
    host_->sleep(*this, ms);
  else
    advance_clock(ms > 0 ? ms : 0);
}

void Machine::tone(int ms) {
  if (host_)
    host_->tone(*this, ms);
  else
    advance_clock(ms >= 20 ? ms / 10 * 10 : 0);
}

void Machine::notice(const std::string& text) {
  if (host_)
    host_->notice(*this, text);
  else
    std::fprintf(stderr, "%s\n", text.c_str());
}

uint64_t Machine::real_ms() const {
  using namespace std::chrono;
  return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void Machine::start_interval_timer(int ticks) {
  interval_timer_running_ = true;
  interval_timer_deadline_ms_ = real_ms() + static_cast<uint64_t>(ticks > 0 ? ticks : 0) * 10;
}

void Machine::stop_interval_timer() {
  interval_timer_running_ = false;
}

bool Machine::interval_timer_expired() const {
  return interval_timer_running_ && real_ms() >= interval_timer_deadline_ms_;
}

void Machine::wait_real_time(int ms) {
  if (host_)
    host_->wait_real_time(*this, ms);
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(ms > 0 ? ms : 0));
}

}  // namespace machine
