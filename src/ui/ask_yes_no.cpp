#include "device/hard_copy.h"
#include "device/keyboard.h"
#include "device/text_screen.h"
#include "ui/key_values.h"
#include "ui/prompts.h"

namespace ui {

using namespace device;

void ask_yes_no(int32_t row, int32_t column, int32_t& answer) {
  show_cursor(kCursorHidden);
  put_text(row, column, "[YES/NO]", kColourWhite, kEffectNone);
  bool yes = answer != kAnswerNo;
  int32_t kind = 0, shift = 0, key = 0;
  for (;;) {
    paint_attributes(row, row, column + 1, column + 3, 0, yes ? 1 : 0, 0, 0, kColourWhite);
    paint_attributes(row, row, column + 5, column + 6, 0, yes ? 0 : 1, 0, 0, kColourWhite);
    read_key(kind, shift, key);
    // Only a typed letter counts: the second byte of a double-byte character may have its code.
    const bool letter = kind == keys::kKindChar;
    if (key == keys::kReturn) {
      answer = yes ? kAnswerYes : kAnswerNo;
      return;
    }
    if (key == keys::kEsc) {
      if (!yes) {
        answer = keys::kEsc;
        return;
      }
      yes = false;
    } else if (letter && (key == 'Y' || key == 'y')) {
      if (yes) {
        answer = key;
        return;
      }
      yes = true;
    } else if (letter && (key == 'N' || key == 'n')) {
      if (!yes) {
        answer = key;
        return;
      }
      yes = false;
    } else if (key == keys::kLeft || key == keys::kRight || key == keys::kTab) {
      yes = !yes;
    } else if (key == keys::kCopy) {
      hard_copy();
    }
  }
}

}  // namespace ui
