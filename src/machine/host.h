// What a front end provides to the machine: presenting it and letting time pass (the SDL window,
// the page, the headless runner). Not to be confused with src/host, the Linux devices behind the
// machine's ports. Every call is made from the system's single thread while it waits.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace machine {

class Machine;

class Host {
 public:
  virtual ~Host() = default;
  // The system waits for a key, a mouse event or a key release: present the screen and deliver
  // at least one input event (or return after a short while, the caller loops).
  virtual void wait_for_input(Machine& m) = 0;
  // The system looks at the keyboard without waiting: gather pending events, never block.
  virtual void poll_input(Machine& m) = 0;
  // ms milliseconds of machine time pass (a timer wait); the host advances the clock.
  virtual void sleep(Machine& m, int ms) = 0;
  // The buzzer sounds for ms milliseconds (below 20 a click); the host advances the clock.
  virtual void tone(Machine& m, int ms) = 0;
  // The system waits up to ms of real time for a device outside the machine (a serial line):
  // let that time pass with the picture live and input gathered. Virtual clocks stay put.
  virtual void wait_real_time(Machine& m, int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms > 0 ? ms : 0));
    poll_input(m);
  }
  // A one-line English message from the machine's ports for the person at the machine (where a
  // printer job was saved, why a job or a line failed): standard error, and wherever else the
  // host can show it.
  virtual void notice(Machine& m, const std::string& text) {
    (void)m;
    std::fprintf(stderr, "%s\n", text.c_str());
  }
};

// Thrown by a host to end the run from inside a wait (window closed, script used up).
struct RunEnded {
  int status;
};

}  // namespace machine
