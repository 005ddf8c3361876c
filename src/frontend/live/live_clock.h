// The machine clock of a live host on the wall clock, and the timings the window and the page
// share.
#pragma once

#include <cstdint>

#include "machine/machine.h"

namespace live {

inline constexpr int kInputSliceMs = 50;  // a key wait wakes this often, so blinking goes on
inline constexpr int kFrameMs = 16;       // no more pictures than the display can show
inline constexpr int kBlinkHalfPeriodMs = 500;

// Blinking text and the cursor show in the first half of each second.
[[nodiscard]] bool blink_visible(double now_ms);

// Moves the machine clock along with the wall clock in whole milliseconds. A wait the program
// asks for (a sleep, a tone) moves it by exactly that time; the overshoot is counted at the next
// catch_up.
class LiveClock {
 public:
  explicit LiveClock(double now_ms = 0) : mark_ms_(now_ms) {}
  // The machine clock up to now: the whole milliseconds since the mark.
  void catch_up(machine::Machine& m, double now_ms);
  // ms of a wait the program asked for have passed.
  void pass(machine::Machine& m, int ms);
  [[nodiscard]] double mark_ms() const { return mark_ms_; }

 private:
  double mark_ms_;  // wall time up to which the machine clock has been advanced
};

}  // namespace live
