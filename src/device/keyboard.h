// Keyboard input as the whole system sees it: one stream of key values from the keyboard and
// the mouse (values in device/key_codes.h).
#pragma once

#include <cstdint>

namespace device {

// Waits for a key or mouse event. kind: keys::kKindSpecial, kKindChar, or kKindLead / kKindTrail
// for the two bytes of a Shift-JIS double-byte character; shift: keys::kShiftNone, kShiftHeld
// (SHIFT, also with CTRL) or kCtrlHeld.
void read_key(int32_t& kind, int32_t& shift, int32_t& key);
// The key held down now, without waiting (0 when none; arrows as bits keys::kPoll...); shift:
// kShiftHeld or kCtrlHeld when only that one is down, else kShiftNone.
void poll_keys(int32_t& shift, int32_t& key);
// 1 when a key waits in the keyboard buffer.
void key_waiting(int32_t& flag);
// Discards the type-ahead.
void flush_keys();

}  // namespace device
