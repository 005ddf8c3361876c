// What the window's title bar and the page show beside the program's title: the plot going out
// now with the bytes sent so far, else the last notice from the machine's ports.
#pragma once

#include <string>

#include "machine/machine.h"

namespace live {

// A title changes at most this often while the count runs (a plot sends many lines a second).
inline constexpr int kTitleEveryMs = 250;

// "plot on RS-232C channel 1: 1234 bytes sent", "plot on the printer port: 1234 bytes sent"; empty
// without a plot going out.
[[nodiscard]] std::string plot_progress_text(const machine::Machine& m);

// The title line of a live host: the plot's progress, else the last notice, before the program's
// own title ("NOTICE  |  TITLE"); the title alone when there is neither.
class StatusTitle {
 public:
  explicit StatusTitle(std::string program_title) : program_title_(std::move(program_title)) {}
  void set_notice(const std::string& text) { notice_ = text; }
  // The line to show now.
  [[nodiscard]] std::string line(const machine::Machine& m) const;
  // True when the host should show line(m) now (returned in `text`): it differs from the one
  // shown, and a plot began or ended, a notice came, or kTitleEveryMs have passed since the last.
  [[nodiscard]] bool due(const machine::Machine& m, double now_ms, std::string& text);

 private:
  std::string program_title_;
  std::string notice_;
  std::string shown_;
  bool shown_progress_ = false;
  double shown_at_ms_ = -1e300;
};

}  // namespace live
