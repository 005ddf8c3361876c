/*
 * Marks pressed keys in the state table and queues their codes; a key dropped by a full buffer
 * still counts as held down.
 */
#include "machine/keyboard.h"

namespace machine {

void Keyboard::press(uint8_t scan_code, uint8_t char_code) {
  down[scan_code & 0x7F] = true;
  if (scan_code == scan::kStop || scan_code == scan::kCopy || scan_code == scan::kShift ||
      scan_code == scan::kCtrl)
    return;
  if (buffer.size() < kBufferSize) buffer.push_back({char_code, scan_code});
}

void Keyboard::type_byte(uint8_t char_code) {
  if (buffer.size() < kBufferSize) buffer.push_back({char_code, scan::kCharacter});
}

}  // namespace machine
