// Keyboard input as the whole system sees it: one stream of key values from the keyboard and
// the mouse (values in device/key_codes.h).
#pragma once

#include <cstdint>

// Waits for a key or mouse event. kind: 0 special, 1 character, 2 lead byte, 3 trail byte of a
// Shift-JIS double-byte character; shift: 0 none, 1 SHIFT (also with CTRL), 2 CTRL.
void read_key(int32_t& kind, int32_t& shift, int32_t& key);
// The key held down now, without waiting (0 when none; arrows as bits 4, 8, 16, 32).
void poll_keys(int32_t& shift, int32_t& key);
// 1 when a key waits in the keyboard buffer.
void key_waiting(int32_t& flag);
// Discards the type-ahead.
void flush_keys();
