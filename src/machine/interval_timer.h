// The interval timer as a serial transfer's time-out uses it: ticks of 10 ms of real time.
#pragma once

#include <cstdint>

namespace machine {

class IntervalTimer {
 public:
  static constexpr uint64_t kTickMs = 10;

  // Runs for ticks from now_ms on (a count below 0 counts as 0).
  void start(uint64_t now_ms, int ticks) {
    running_ = true;
    deadline_ms_ = now_ms + static_cast<uint64_t>(ticks > 0 ? ticks : 0) * kTickMs;
  }
  void stop() { running_ = false; }
  [[nodiscard]] bool expired(uint64_t now_ms) const { return running_ && now_ms >= deadline_ms_; }

 private:
  bool running_ = false;
  uint64_t deadline_ms_ = 0;
};

}  // namespace machine
