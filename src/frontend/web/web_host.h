// The browser front end: the machine's screen on the page's canvas, its keyboard, mouse and
// buzzer on the browser's, and time on the wall clock. The system stays single-threaded and
// blocking; each wait hands the browser its turn (Asyncify unwinds and resumes the wait), so the
// page stays live while the program waits for a key or a tone plays.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/live/live_clock.h"
#include "machine/host.h"

namespace web_frontend {

struct PageEvent;

class WebHost : public machine::Host {
 public:
  WebHost();

  void wait_for_input(machine::Machine& m) override;
  void poll_input(machine::Machine& m) override;
  void sleep(machine::Machine& m, int ms) override;
  void tone(machine::Machine& m, int ms) override;
  // Shown beside the canvas, and on the browser's console.
  void notice(machine::Machine& m, const std::string& text) override;

 private:
  // Composes the screen and shows it when it changed; true when the canvas is up to date.
  void present(const machine::Machine& m);
  bool present_if_due(const machine::Machine& m);
  // The plot going out and its bytes sent so far, to the page when it changed.
  void show_progress(const machine::Machine& m);
  void sync_clock(machine::Machine& m);
  void wait_wall_clock(machine::Machine& m, int ms);
  // Takes queued events until one presses something; true when it took any.
  bool pump(machine::Machine& m);
  [[nodiscard]] bool handle(machine::Machine& m, const PageEvent& e);
  // A long computation looks at the keyboard often: the browser gets its turn now and then.
  void yield_if_due();

  double last_present_ms_ = -1e9;
  double last_yield_ms_ = 0;
  live::LiveClock clock_;
  std::vector<uint8_t> shown_;  // the picture on the canvas now
  bool shown_blink_visible_ = true;
  std::string shown_progress_;  // the plot's progress on the page now (empty: none)
  double progress_shown_ms_ = 0;
  // A key or button went down and the system has not looked since: later events stay queued,
  // so that a quick tap is never pressed and let go unseen.
  bool unseen_press_ = false;
};

}  // namespace web_frontend
