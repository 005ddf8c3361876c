// Which key of a PC keyboard stands for which key of the machine's keyboard, for the window and
// the page. Pure C++ over SDL2's key code numbers (the values of SDL_Keycode), so that it can be
// checked without SDL; the window host asserts that these numbers agree with SDL's own, and the
// page turns its DOM key codes into them.
#pragma once

#include <cstdint>
#include <optional>

#include "frontend/live/key_table.h"

namespace live {

// SDL2 key codes: printable keys are their character, the others a USB scan code | 1 << 30.
namespace sdlk {
inline constexpr int kScancodeMask = 1 << 30;
[[nodiscard]] constexpr int from_scancode(int usb_scancode) {
  return usb_scancode | kScancodeMask;
}

inline constexpr int kBackspace = 0x08;
inline constexpr int kTab = 0x09;
inline constexpr int kReturn = 0x0D;
inline constexpr int kEscape = 0x1B;
inline constexpr int kDelete = 0x7F;
inline constexpr int kA = 'a';
inline constexpr int kZ = 'z';
inline constexpr int kF1 = from_scancode(58);  // F1 to F12 are consecutive
inline constexpr int kF10 = from_scancode(67);
inline constexpr int kF11 = from_scancode(68);
inline constexpr int kF12 = from_scancode(69);
inline constexpr int kPrintScreen = from_scancode(70);
inline constexpr int kPause = from_scancode(72);
inline constexpr int kInsert = from_scancode(73);
inline constexpr int kHome = from_scancode(74);
inline constexpr int kPageUp = from_scancode(75);
inline constexpr int kEnd = from_scancode(77);
inline constexpr int kPageDown = from_scancode(78);
inline constexpr int kRight = from_scancode(79);
inline constexpr int kLeft = from_scancode(80);
inline constexpr int kDown = from_scancode(81);
inline constexpr int kUp = from_scancode(82);
inline constexpr int kKpEnter = from_scancode(88);
inline constexpr int kKp1 = from_scancode(89);  // keypad 1 to 9 are consecutive, then 0
inline constexpr int kKp2 = from_scancode(90);
inline constexpr int kKp3 = from_scancode(91);
inline constexpr int kKp4 = from_scancode(92);
inline constexpr int kKp6 = from_scancode(94);
inline constexpr int kKp7 = from_scancode(95);
inline constexpr int kKp8 = from_scancode(96);
inline constexpr int kKp9 = from_scancode(97);
inline constexpr int kKp0 = from_scancode(98);
inline constexpr int kKpPeriod = from_scancode(99);
inline constexpr int kHelp = from_scancode(117);
inline constexpr int kLCtrl = from_scancode(224);
inline constexpr int kLShift = from_scancode(225);
inline constexpr int kRCtrl = from_scancode(228);
inline constexpr int kRShift = from_scancode(229);
}  // namespace sdlk

// The machine key for a PC key that is not a typing key. Typing keys (letters, digits, space,
// the keypad with Num Lock on) give nothing here: they arrive as text. Without Num Lock the
// keypad is the cursor block, as its legends say.
[[nodiscard]] constexpr std::optional<MachineKey> special_key(int keycode, bool num_lock) {
  if (keycode >= sdlk::kF1 && keycode <= sdlk::kF10)
    return machine_key(function_key(1 + (keycode - sdlk::kF1)));
  if (!num_lock) {
    switch (keycode) {
      case sdlk::kKp8:
        return machine_key(Key::kUp);
      case sdlk::kKp2:
        return machine_key(Key::kDown);
      case sdlk::kKp4:
        return machine_key(Key::kLeft);
      case sdlk::kKp6:
        return machine_key(Key::kRight);
      case sdlk::kKp7:
        return machine_key(Key::kHomeClr);
      case sdlk::kKp1:
        return machine_key(Key::kHelp);
      case sdlk::kKp9:
        return machine_key(Key::kRollDown);
      case sdlk::kKp3:
        return machine_key(Key::kRollUp);
      case sdlk::kKp0:
        return machine_key(Key::kIns);
      case sdlk::kKpPeriod:
        return machine_key(Key::kDel);
      default:
        break;
    }
  }
  switch (keycode) {
    case sdlk::kEscape:
      return machine_key(Key::kEsc);
    case sdlk::kReturn:
    case sdlk::kKpEnter:
      return machine_key(Key::kReturn);
    case sdlk::kBackspace:
      return machine_key(Key::kBackspace);
    case sdlk::kTab:
      return machine_key(Key::kTab);
    case sdlk::kUp:
      return machine_key(Key::kUp);
    case sdlk::kDown:
      return machine_key(Key::kDown);
    case sdlk::kLeft:
      return machine_key(Key::kLeft);
    case sdlk::kRight:
      return machine_key(Key::kRight);
    case sdlk::kInsert:
      return machine_key(Key::kIns);
    case sdlk::kDelete:
      return machine_key(Key::kDel);
    case sdlk::kHome:
      return machine_key(Key::kHomeClr);
    // ROLL UP brings up the next page, as Page Down does on a PC.
    case sdlk::kPageDown:
      return machine_key(Key::kRollUp);
    case sdlk::kPageUp:
      return machine_key(Key::kRollDown);
    // F1 to F10 are the machine's own; HELP, COPY and STOP sit where a PC has spare keys.
    // STOP and COPY stand side by side left of F1 on the machine, so F11 and F12 keep them together.
    case sdlk::kEnd:
    case sdlk::kHelp:
      return machine_key(Key::kHelp);
    case sdlk::kF11:
    case sdlk::kPause:
      return machine_key(Key::kStop);
    case sdlk::kF12:
    case sdlk::kPrintScreen:
      return machine_key(Key::kCopy);
    case sdlk::kLShift:
    case sdlk::kRShift:
      return machine_key(Key::kShift);
    case sdlk::kLCtrl:
    case sdlk::kRCtrl:
      return machine_key(Key::kCtrl);
    default:
      return std::nullopt;
  }
}

// A letter typed with CTRL: its control code under the letter's own scan code.
[[nodiscard]] constexpr std::optional<MachineKey> control_key(int keycode) {
  // The machine's scan codes of A to Z (its keyboard rows: QWERTY..., ASDF..., ZXCV...).
  constexpr uint8_t kLetterScan[26] = {0x1D, 0x2D, 0x2B, 0x1F, 0x12, 0x20, 0x21, 0x22, 0x17,
                                       0x23, 0x24, 0x25, 0x2F, 0x2E, 0x18, 0x19, 0x10, 0x13,
                                       0x1E, 0x14, 0x16, 0x2C, 0x11, 0x2A, 0x15, 0x29};
  if (keycode < sdlk::kA || keycode > sdlk::kZ) return std::nullopt;
  return MachineKey{kLetterScan[keycode - sdlk::kA], static_cast<uint8_t>(keycode & 0x1F)};
}

}  // namespace live
