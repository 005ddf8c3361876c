#include "frontend/headless/script_host.h"

#include <chrono>
#include <cstdio>
#include <string_view>
#include <thread>

#include "frontend/live/key_table.h"
#include "host/charset.h"
#include "host/stderr_lines.h"
#include "machine/machine.h"
#include "machine/tone_rule.h"

namespace headless {

using machine::Machine;

void ScriptHost::key(uint8_t scan, uint8_t code, bool shift, bool ctrl, int at_poll) {
  Action a;
  a.kind = Action::Kind::kKey;
  a.scan = scan;
  a.code = code;
  a.shift = shift;
  a.ctrl = ctrl;
  a.at_poll = at_poll;
  queue_.push_back(std::move(a));
}

void ScriptHost::type(const std::string& utf8) {
  std::string sjis;
  for (const std::string& one : host::cp932_characters(utf8)) sjis += one.empty() ? "?" : one;
  type_bytes(sjis);
}

void ScriptHost::type_bytes(const std::string& sjis) {
  // One action for the whole text, typed a character a wait (typed_ counts what is done): a
  // long text costs its bytes, not an action per character.
  if (sjis.empty()) return;
  Action a;
  a.kind = Action::Kind::kBytes;
  a.bytes = sjis;
  queue_.push_back(std::move(a));
}

void ScriptHost::mouse_click(bool left) {
  Action a;
  a.kind = Action::Kind::kMouseButton;
  a.left = left;
  queue_.push_back(std::move(a));
}

void ScriptHost::mouse_move(int dy) {
  Action a;
  a.kind = Action::Kind::kMouseMove;
  a.dy = dy;
  queue_.push_back(std::move(a));
}

void ScriptHost::command(std::function<void(Machine&)> fn) {
  Action a;
  a.kind = Action::Kind::kCommand;
  a.command = std::move(fn);
  queue_.push_back(std::move(a));
}

void ScriptHost::run_remaining_commands(Machine& m) {
  release_held(m);
  while (!queue_.empty()) {
    Action a = std::move(queue_.front());
    queue_.pop_front();
    if (a.kind == Action::Kind::kCommand) a.command(m);
  }
}

std::vector<int> ScriptHost::tones() const {
  return tones_;
}

bool ScriptHost::release_held(Machine& m) {
  bool any = !held_.empty() || mouse_held_left_ || mouse_held_right_;
  for (uint8_t s : held_) m.keyboard.release(s);
  held_.clear();
  m.mouse.left = m.mouse.right = false;
  mouse_held_left_ = mouse_held_right_ = false;
  return any;
}

void ScriptHost::wait_for_input(Machine& m) {
  polls_ = 0;
  // A held key goes up first: that is the event this wait gets.
  if (release_held(m)) return;
  while (!queue_.empty()) {
    if (queue_.front().kind == Action::Kind::kBytes) {
      // A double-byte character is one key press of an input method: both bytes arrive together.
      Action& text = queue_.front();
      const std::string& bytes = text.bytes;
      size_t& next = text.typed;
      const bool pair =
          host::is_sjis_lead_byte(static_cast<unsigned char>(bytes[next])) && next + 1 < bytes.size();
      m.keyboard.type_byte(static_cast<uint8_t>(bytes[next++]));
      if (pair) m.keyboard.type_byte(static_cast<uint8_t>(bytes[next++]));
      if (next >= bytes.size()) queue_.pop_front();
      return;
    }
    Action a = std::move(queue_.front());
    queue_.pop_front();
    switch (a.kind) {
      case Action::Kind::kCommand:
        a.command(m);
        continue;
      case Action::Kind::kKey:
        press(m, a);
        return;
      case Action::Kind::kBytes:
        return;  // taken above
      case Action::Kind::kMouseButton:
        if (a.left) {
          m.mouse.left = true;
          mouse_held_left_ = true;
        } else {
          m.mouse.right = true;
          mouse_held_right_ = true;
        }
        return;
      case Action::Kind::kMouseMove:
        m.mouse.move_by(0, a.dy);
        return;
    }
  }
  throw machine::RunEnded{3};
}

void ScriptHost::press(Machine& m, const Action& a) {
  auto hold = [&](live::Key modifier) {
    const live::MachineKey k = live::machine_key(modifier);
    m.keyboard.press(k.scan, k.code);
    held_.push_back(k.scan);
  };
  if (a.shift) hold(live::Key::kShift);
  if (a.ctrl) hold(live::Key::kCtrl);
  m.keyboard.press(a.scan, a.code);
  held_.push_back(a.scan);
  polls_ = 0;
}

void ScriptHost::poll_input(Machine& m) {
  // A held key is let go so that release waits end; that look sees nothing else.
  if (release_held(m)) return;
  // Only a key meant for a look without waiting arrives here, and only when its turn has come.
  if (queue_.empty() || queue_.front().kind != Action::Kind::kKey || queue_.front().at_poll == 0) return;
  if (++polls_ < queue_.front().at_poll) return;
  Action a = std::move(queue_.front());
  queue_.pop_front();
  press(m, a);
}

void ScriptHost::sleep(Machine& m, int ms) {
  m.advance_clock(ms > 0 ? ms : 0);
}

void ScriptHost::tone(Machine& m, int ms) {
  trace_.push_back("beep " + std::to_string(ms));
  tones_.push_back(ms);
  m.advance_clock(static_cast<uint64_t>(machine::tone_plan(ms).wait_ms));
}

void ScriptHost::wait_real_time(Machine& m, int ms) {
  // The waiting system looks at the keyboard after every slice: each wait is one look, as
  // poll_input is, so a key meant for a look (KEY@N) goes down at its turn. Any other key waits
  // for the program to ask for a key.
  poll_input(m);
  std::this_thread::sleep_for(std::chrono::milliseconds(ms > 0 ? ms : 0));
}

void ScriptHost::notice(Machine&, const std::string& text) {
  host::report_lines(text);
  notices_.push_back(text);
}

std::optional<live::MachineKey> key_by_name(const std::string& name) {
  const std::optional<live::Key> key = live::key_named(name);
  if (!key) return std::nullopt;
  return live::machine_key(*key);
}

}  // namespace headless
