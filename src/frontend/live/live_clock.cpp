#include "frontend/live/live_clock.h"

namespace live {

bool blink_visible(double now_ms) {
  return static_cast<int64_t>(now_ms / kBlinkHalfPeriodMs) % 2 == 0;
}

void LiveClock::catch_up(machine::Machine& m, double now_ms) {
  if (now_ms <= mark_ms_) return;
  const auto whole = static_cast<uint64_t>(now_ms - mark_ms_);
  m.advance_clock(whole);
  mark_ms_ += static_cast<double>(whole);
}

void LiveClock::pass(machine::Machine& m, int ms) {
  const int wait = ms > 0 ? ms : 0;
  m.advance_clock(static_cast<uint64_t>(wait));
  mark_ms_ += wait;
}

}  // namespace live
