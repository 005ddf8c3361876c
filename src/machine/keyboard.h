// The keyboard: its scan codes, the type-ahead buffer and the key-state table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>

namespace machine {

// Scan codes of the keys the system knows (the keyboard's own numbering).
namespace scan {
inline constexpr uint8_t kEsc = 0x00;
inline constexpr uint8_t kBackspace = 0x0E;
inline constexpr uint8_t kTab = 0x0F;
inline constexpr uint8_t kReturn = 0x1C;
inline constexpr uint8_t kSpace = 0x34;
inline constexpr uint8_t kRollUp = 0x36;
inline constexpr uint8_t kRollDown = 0x37;
inline constexpr uint8_t kIns = 0x38;
inline constexpr uint8_t kDel = 0x39;
inline constexpr uint8_t kUp = 0x3A;
inline constexpr uint8_t kLeft = 0x3B;
inline constexpr uint8_t kRight = 0x3C;
inline constexpr uint8_t kDown = 0x3D;
inline constexpr uint8_t kHomeClr = 0x3E;
inline constexpr uint8_t kHelp = 0x3F;
inline constexpr uint8_t kStop = 0x60;
inline constexpr uint8_t kCopy = 0x61;
inline constexpr uint8_t kF1 = 0x62;  // F1 to F10 are 62h to 6Bh
inline constexpr uint8_t kShift = 0x70;
inline constexpr uint8_t kCtrl = 0x74;
// Stand-in scan code for a typed character (letters, digits, Kanji bytes from an input method).
inline constexpr uint8_t kCharacter = 0x20;
}  // namespace scan

// The keyboard: a type-ahead buffer of (character code, scan code) pairs filled by the
// keyboard interrupt, and the key-state table of keys held down now.
struct Keyboard {
  struct Entry {
    uint8_t code;  // character code (0 for keys without one)
    uint8_t scan;
  };
  static constexpr size_t kBufferSize = 16;
  std::deque<Entry> buffer;
  std::array<bool, 128> down{};

  // A key goes down: it is marked in the state table and, when it produces a code,
  // queued (a full buffer drops the key, as the hardware does). STOP and COPY queue nothing.
  void press(uint8_t scan_code, uint8_t char_code);
  void release(uint8_t scan_code) { down[scan_code & 0x7F] = false; }
  // Queue one byte without touching the state table (input-method text).
  void type_byte(uint8_t char_code);
  [[nodiscard]] bool is_down(uint8_t scan_code) const { return down[scan_code & 0x7F]; }
};

}  // namespace machine
