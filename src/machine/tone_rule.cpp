#include "machine/tone_rule.h"

namespace machine {

TonePlan tone_plan(int ms) {
  if (ms < kClickBelowMs) return {true, kClickMs, 0};
  // The timer counts whole 10 ms ticks.
  const int wait = ms / kTimerTickMs * kTimerTickMs;
  return {false, wait, wait};
}

}  // namespace machine
