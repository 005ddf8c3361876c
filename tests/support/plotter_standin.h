// A pen plotter stand-in on a pty for one test (the program tests/tools/plotter_standin.cpp):
//
//   PlotterStandIn plotter({"--reply-delay", "500"});
//   ASSERT_TRUE(plotter.started());
//   machine.serial_setup.devices[0] = plotter.slave_path();   // or --serial1 PATH for a binary
//   ...
//   EXPECT_EQ(plotter.received(), "IN;\rOC;\r");
//
// The options are the program's own (--silent, --reply TEXT, --reply-delay MS, --hold-after N,
// --hold-for MS, --xoff, --close-after N); see the top of its source.
//
// A plot then waits in real time for a plotter that takes nothing (--hold-after) or a reply that
// never comes (--silent). For the script every call of that wait is a look at the keyboard, so
// `ESC@N` (host.key(scan, code, false, false, N)) goes down at the N-th look and ends the wait; a
// plain ESC is never pressed by it and waits for the program's next key read
// (tests/device/serial_port_test.cpp and tests/scenarios/serial_plot_test.cpp check both).
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class PlotterStandIn {
 public:
  explicit PlotterStandIn(const std::vector<std::string>& options = {});
  ~PlotterStandIn();  // ends the stand-in if it still runs
  PlotterStandIn(const PlotterStandIn&) = delete;
  PlotterStandIn& operator=(const PlotterStandIn&) = delete;

  bool started() const { return !slave_path_.empty(); }
  // The tty the program under test opens (/dev/pts/N).
  const std::string& slave_path() const { return slave_path_; }
  // Every byte received so far.
  std::string received() const;
  // Waits (real time, at most ms) until at least n bytes have arrived; true when they have.
  bool wait_for_bytes(size_t n, int ms) const;

 private:
  pid_t pid_ = -1;
  int stdin_fd_ = -1;
  std::string record_path_;
  std::string slave_path_;
};
