// How long the buzzer sounds and how long a tone takes: below 20 ms a tone is a click (a short
// blip that takes no time), else it sounds and lasts whole 10 ms ticks of the interval timer. The
// machine without a host, the window, the page and the script host all keep time by it.
#pragma once

namespace machine {

inline constexpr int kClickBelowMs = 20;
inline constexpr int kClickMs = 3;  // the buzzer switched on and straight off: a short blip
inline constexpr int kTimerTickMs = 10;

struct [[nodiscard]] TonePlan {
  bool click;
  int sound_ms;  // how long the buzzer sounds
  int wait_ms;   // how long the program waits for it (what the machine clock moves by)
  [[nodiscard]] bool operator==(const TonePlan&) const = default;
};

[[nodiscard]] TonePlan tone_plan(int ms);

}  // namespace machine
