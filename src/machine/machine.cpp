/*
 * Passes sleeps, tones, notices and device waits to the Host when one is set. Without one, sleeps
 * and tones only advance machine time, while a device wait blocks the thread for real.
 */
#include "machine/machine.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "host/stderr_lines.h"
#include "machine/tone_rule.h"

namespace machine {

Machine::Machine(Host* host) : host_(host) {}

// A negative ms counts as 0; converted to the clock's unsigned type it would become a huge jump.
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
    advance_clock(static_cast<uint64_t>(tone_plan(ms).wait_ms));
}

void Machine::notice(const std::string& text) {
  if (host_)
    host_->notice(*this, text);
  else
    host::report_lines(text);
}

uint64_t Machine::real_ms() const {
  using namespace std::chrono;
  // The steady clock never runs backwards, but its epoch is arbitrary, so only differences between
  // readings mean anything.
  return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void Machine::start_interval_timer(int ticks) {
  interval_timer_.start(real_ms(), ticks);
}

void Machine::stop_interval_timer() {
  interval_timer_.stop();
}

bool Machine::interval_timer_expired() const {
  return interval_timer_.expired(real_ms());
}

void Machine::wait_real_time(int ms) {
  if (host_)
    host_->wait_real_time(*this, ms);
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(ms > 0 ? ms : 0));
}

}  // namespace machine
