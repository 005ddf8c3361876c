// A host that runs on virtual time and takes its input from a queue of scripted actions:
// the headless runner and the tests both drive the machine through it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frontend/live/key_table.h"
#include "machine/host.h"

namespace headless {

class ScriptHost : public machine::Host {
 public:
  // One queued step. Keys are pressed when the system next waits for input and released at the
  // following wait; commands run when the system waits for a key (after earlier keys released).
  // A key with at_poll > 0 is pressed instead at that look without waiting (poll_input, or one
  // wait_real_time call), counted from the last wait or key pressed, a look that lets a key go
  // up not counting; it goes up at the next look or wait. Should the system wait first, it is
  // pressed at that wait.
  struct Action {
    enum class Kind { kKey, kBytes, kMouseButton, kMouseMove, kCommand } kind = Kind::kKey;
    uint8_t scan = 0;
    uint8_t code = 0;
    bool shift = false;
    bool ctrl = false;
    int at_poll = 0;    // kKey
    std::string bytes;  // kBytes: typed bytes (Shift-JIS), one character a wait
    size_t typed = 0;   // kBytes: the bytes of it typed already
    bool left = false;  // kMouseButton
    int dy = 0;         // kMouseMove
    std::function<void(machine::Machine&)> command;
  };

  void key(uint8_t scan, uint8_t code = 0, bool shift = false, bool ctrl = false, int at_poll = 0);
  // Types text given in UTF-8 (converted to Shift-JIS; a double-byte character arrives as two
  // bytes, a character without a Shift-JIS form as "?").
  void type(const std::string& utf8);
  void type_bytes(const std::string& sjis);
  void mouse_click(bool left);
  void mouse_move(int dy);
  void command(std::function<void(machine::Machine&)> fn);
  // After the program has ended: carries out the commands still queued (a dump of the last
  // screen) and drops the keys nobody will read.
  void run_remaining_commands(machine::Machine& m);

  [[nodiscard]] bool script_empty() const { return queue_.empty(); }
  // Lines of the trace: "beep MS" for every tone (the runner adds "exit STATUS").
  [[nodiscard]] const std::vector<std::string>& trace() const { return trace_; }
  [[nodiscard]] std::vector<int> tones() const;

  void wait_for_input(machine::Machine& m) override;
  void poll_input(machine::Machine& m) override;
  void sleep(machine::Machine& m, int ms) override;
  void tone(machine::Machine& m, int ms) override;
  // Real time passes (a serial line answers in real time). The wait is one look at the keyboard,
  // as poll_input is: a key with at_poll (KEY@N, such as ESC@N to end a plot waiting for its
  // plotter) goes down at its turn; every other key, a plain ESC too, waits for the program to
  // ask for a key.
  void wait_real_time(machine::Machine& m, int ms) override;
  // Standard error, and kept for the tests.
  void notice(machine::Machine& m, const std::string& text) override;
  [[nodiscard]] const std::vector<std::string>& notices() const { return notices_; }

 private:
  bool release_held(machine::Machine& m);
  void press(machine::Machine& m, const Action& a);
  std::deque<Action> queue_;
  std::vector<std::string> trace_;
  std::vector<int> tones_;
  std::vector<std::string> notices_;
  std::vector<uint8_t> held_;  // scan codes pressed by the last step
  bool mouse_held_left_ = false, mouse_held_right_ = false;
  int polls_ = 0;  // looks without waiting since the last wait or key pressed
};

// Key names of the script language ("ESC", "RETURN", "F1" ...), from the key table of
// frontend/live/key_table.h: scan and character code; none for an unknown name.
[[nodiscard]] std::optional<live::MachineKey> key_by_name(const std::string& name);

}  // namespace headless
