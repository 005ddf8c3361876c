// How a live host sounds the buzzer and how long a tone takes: below 20 ms a tone is a click (a
// short blip that takes no time), else it sounds and lasts whole 10 ms ticks of the timer. The
// window, the page and the script host keep time by it.
#pragma once

namespace live {

inline constexpr int kClickBelowMs = 20;
inline constexpr int kClickMs = 3;  // the buzzer switched on and straight off: a short blip
inline constexpr int kTimerTickMs = 10;

struct TonePlan {
  bool click;
  int sound_ms;  // how long the buzzer sounds
  int wait_ms;   // how long the program waits for it (what the machine clock moves by)
  bool operator==(const TonePlan&) const = default;
};

TonePlan tone_plan(int ms);

}  // namespace live
