#include "device/keyboard.h"

#include "device/device_state.h"
#include "device/key_codes.h"
#include "device/machine_access.h"
#include "device/sjis.h"

namespace device {

namespace {

namespace scan = machine::scan;

constexpr int kReleaseReadings = 250;
constexpr int kMouseUpRow = 188;    // 12 dots above the starting row 200
constexpr int kMouseDownRow = 212;  // 12 dots below it

[[nodiscard]] keyboard_state& keyboard() {
  return device_state().keyboard;
}

[[nodiscard]] machine::Machine& m() {
  return device::the_machine();
}

// The scan code of a key whose release read_key waits for; -1 for the others.
[[nodiscard]] int release_scan(int32_t key) {
  switch (key) {
    case keys::kEsc:
      return scan::kEsc;
    case keys::kReturn:
      return scan::kReturn;
    case keys::kDel:
      return scan::kDel;
    case keys::kCopy:
      return scan::kCopy;
    case keys::kHelp:
      return scan::kHelp;
    default:
      return -1;
  }
}

// A key that stays down must not act twice: wait until it has been seen up 250 times running,
// discarding what its auto-repeat queues meanwhile.
void release_wait() {
  keyboard_state& k = keyboard();
  const int code = release_scan(k.last_key);
  if (code < 0) return;
  for (int up = 0; up < kReleaseReadings;) {
    if (m().keyboard.is_down(static_cast<uint8_t>(code))) {
      m().keyboard.buffer.clear();
      up = 0;
      m().poll_input();
    } else {
      ++up;
    }
  }
}

[[nodiscard]] bool mouse_present() {
  keyboard_state& k = keyboard();
  if (!k.mouse_found && m().mouse.present) k.mouse_found = true;
  return k.mouse_found;
}

void wait_button_release(bool left) {
  auto& mouse = m().mouse;
  while (left ? mouse.left : mouse.right) {
    m().poll_input();
    if (left ? mouse.left : mouse.right) m().wait_for_input();
  }
}

void mouse_range_full() {
  auto& mouse = m().mouse;
  mouse.x_min = 0;
  mouse.x_max = machine::kScreenWidth - 1;
  mouse.y_min = 0;
  mouse.y_max = machine::kScreenHeight - 1;
}

void mouse_start() {
  auto& mouse = m().mouse;
  mouse.ratio_x = mouse.ratio_y = 12;
  mouse_range_full();
  mouse.x = 320;
  mouse.y = 200;
}

void mouse_finish() {
  auto& mouse = m().mouse;
  mouse_range_full();
  mouse.ratio_x = mouse.ratio_y = 8;
}

// One look at keyboard and mouse; true when it produced a key.
[[nodiscard]] bool look_once(int32_t& kind, int32_t& shift, int32_t& key) {
  keyboard_state& k = keyboard();
  auto& kb = m().keyboard;
  shift = kb.is_down(scan::kShift)  ? keys::kShiftHeld
          : kb.is_down(scan::kCtrl) ? keys::kCtrlHeld
                                    : keys::kShiftNone;
  kind = keys::kKindSpecial;
  if (!kb.buffer.empty()) {
    const auto entry = kb.buffer.front();
    kb.buffer.pop_front();
    if (entry.code == 0x1B) {
      key = keys::kEsc;
    } else if (entry.scan > 0x50) {
      // Function keys and the rest of the upper row mean nothing here; so does their type-ahead.
      kb.buffer.clear();
      return false;
    } else if (entry.code < 0x20) {
      key = entry.scan * 256;
    } else if (is_lead_byte(entry.code)) {
      kind = keys::kKindLead;
      shift = keys::kShiftNone;
      key = entry.code;
      k.trail_pending = true;
      return true;
    } else {
      kind = keys::kKindChar;
      key = entry.code;
      return true;
    }
    kb.buffer.clear();
    return true;
  }
  if (kb.is_down(scan::kStop) || kb.is_down(scan::kCopy)) {
    key = kb.is_down(scan::kStop) ? keys::kStop : keys::kCopy;
    kb.buffer.clear();
    return true;
  }
  if (!k.mouse_found) return false;
  auto& mouse = m().mouse;
  if (mouse.left || mouse.right) {
    const bool left = mouse.left;
    wait_button_release(left);
    key = left ? keys::kReturn : keys::kEsc;
    return true;
  }
  if (mouse.y <= kMouseUpRow) {
    key = keys::kUp;
    return true;
  }
  if (mouse.y >= kMouseDownRow) {
    key = keys::kDown;
    return true;
  }
  return false;
}

}  // namespace

void read_key(int32_t& kind, int32_t& shift, int32_t& key) {
  keyboard_state& k = keyboard();
  if (k.trail_pending) {
    auto& kb = m().keyboard;
    while (kb.buffer.empty()) m().wait_for_input();
    key = kb.buffer.front().code;
    kb.buffer.pop_front();
    k.trail_pending = false;
    kind = keys::kKindTrail;
    shift = keys::kShiftNone;
  } else {
    // STOP has no release wait and is read from the key-state table: give the host a chance to
    // let it go, or a held STOP would come back without the host ever being asked.
    if (k.last_key == keys::kStop) m().poll_input();
    release_wait();
    if (mouse_present()) mouse_start();
    while (!look_once(kind, shift, key)) m().wait_for_input();
  }
  k.last_key = key;
  if (k.mouse_found) mouse_finish();
}

void poll_keys(int32_t& shift, int32_t& key) {
  keyboard_state& k = keyboard();
  release_wait();
  m().poll_input();
  const auto& kb = m().keyboard;
  const bool with_shift = kb.is_down(scan::kShift), with_ctrl = kb.is_down(scan::kCtrl);
  shift = with_shift && !with_ctrl   ? keys::kShiftHeld
          : with_ctrl && !with_shift ? keys::kCtrlHeld
                                     : keys::kShiftNone;

  const auto& mouse = m().mouse;
  key = 0;
  if (mouse_present() && (mouse.left || mouse.right)) {
    const bool left = mouse.left;
    wait_button_release(left);
    key = left ? keys::kReturn : keys::kEsc;
  } else {
    static constexpr struct {
      uint8_t scan;
      int32_t key;
    } kHeld[] = {{scan::kEsc, keys::kEsc},   {scan::kReturn, keys::kReturn},   {scan::kStop, keys::kStop},
                 {scan::kCopy, keys::kCopy}, {scan::kHomeClr, keys::kHomeClr}, {scan::kHelp, keys::kHelp}};
    for (const auto& h : kHeld) {
      if (kb.is_down(h.scan)) {
        key = h.key;
        break;
      }
    }
    if (key == 0) {
      if (kb.is_down(scan::kUp)) key |= keys::kPollUp;
      if (kb.is_down(scan::kLeft)) key |= keys::kPollLeft;
      if (kb.is_down(scan::kRight)) key |= keys::kPollRight;
      if (kb.is_down(scan::kDown)) key |= keys::kPollDown;
    }
  }
  k.last_key = key;
}

void key_waiting(int32_t& flag) {
  m().poll_input();
  flag = m().keyboard.buffer.empty() ? 0 : 1;
}

void flush_keys() {
  keyboard_state& k = keyboard();
  m().keyboard.buffer.clear();
  // The trail byte of a half-read double-byte character went with the buffer; the next key
  // must not be taken for it.
  k.trail_pending = false;
}

}  // namespace device
