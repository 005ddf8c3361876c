// Which key of a PC keyboard stands for which key of the machine's keyboard.
// Pure C++ over SDL2's key code numbers (the values of SDL_Keycode), so that it can be checked
// without SDL; the window host asserts that these numbers agree with SDL's own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "machine/machine.h"

namespace sdl_frontend {

// SDL2 key codes: printable keys are their character, the others a USB scan code | 1 << 30.
namespace sdlk {
inline constexpr int kScancodeMask = 1 << 30;
constexpr int from_scancode(int usb_scancode) {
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

// A key as the machine's keyboard reports it.
struct MachineKey {
  uint8_t scan;
  uint8_t code;  // character code, 0 for keys without one
  bool operator==(const MachineKey&) const = default;
};

// The machine key for a PC key that is not a typing key. Typing keys (letters, digits, space,
// the keypad with Num Lock on) give nothing here: they arrive as text. Without Num Lock the
// keypad is the cursor block, as its legends say.
constexpr std::optional<MachineKey> special_key(int keycode, bool num_lock) {
  namespace s = machine::scan;
  if (keycode >= sdlk::kF1 && keycode <= sdlk::kF10)
    return MachineKey{static_cast<uint8_t>(s::kF1 + (keycode - sdlk::kF1)), 0};
  if (!num_lock) {
    switch (keycode) {
      case sdlk::kKp8:
        return MachineKey{s::kUp, 0};
      case sdlk::kKp2:
        return MachineKey{s::kDown, 0};
      case sdlk::kKp4:
        return MachineKey{s::kLeft, 0};
      case sdlk::kKp6:
        return MachineKey{s::kRight, 0};
      case sdlk::kKp7:
        return MachineKey{s::kHomeClr, 0};
      case sdlk::kKp1:
        return MachineKey{s::kHelp, 0};
      case sdlk::kKp9:
        return MachineKey{s::kRollDown, 0};
      case sdlk::kKp3:
        return MachineKey{s::kRollUp, 0};
      case sdlk::kKp0:
        return MachineKey{s::kIns, 0};
      case sdlk::kKpPeriod:
        return MachineKey{s::kDel, 0};
      default:
        break;
    }
  }
  switch (keycode) {
    case sdlk::kEscape:
      return MachineKey{s::kEsc, 0x1B};
    case sdlk::kReturn:
    case sdlk::kKpEnter:
      return MachineKey{s::kReturn, 0x0D};
    case sdlk::kBackspace:
      return MachineKey{s::kBackspace, 0x08};
    case sdlk::kTab:
      return MachineKey{s::kTab, 0x09};
    case sdlk::kUp:
      return MachineKey{s::kUp, 0};
    case sdlk::kDown:
      return MachineKey{s::kDown, 0};
    case sdlk::kLeft:
      return MachineKey{s::kLeft, 0};
    case sdlk::kRight:
      return MachineKey{s::kRight, 0};
    case sdlk::kInsert:
      return MachineKey{s::kIns, 0};
    case sdlk::kDelete:
      return MachineKey{s::kDel, 0};
    case sdlk::kHome:
      return MachineKey{s::kHomeClr, 0};
    // ROLL UP brings up the next page, as Page Down does on a PC.
    case sdlk::kPageDown:
      return MachineKey{s::kRollUp, 0};
    case sdlk::kPageUp:
      return MachineKey{s::kRollDown, 0};
    // F1 to F10 are the machine's own; HELP, COPY and STOP sit where a PC has spare keys.
    // STOP and COPY stand side by side left of F1 on the machine, so F11 and F12 keep them together.
    case sdlk::kEnd:
    case sdlk::kHelp:
      return MachineKey{s::kHelp, 0};
    case sdlk::kF11:
    case sdlk::kPause:
      return MachineKey{s::kStop, 0};
    case sdlk::kF12:
    case sdlk::kPrintScreen:
      return MachineKey{s::kCopy, 0};
    case sdlk::kLShift:
    case sdlk::kRShift:
      return MachineKey{s::kShift, 0};
    case sdlk::kLCtrl:
    case sdlk::kRCtrl:
      return MachineKey{s::kCtrl, 0};
    default:
      return std::nullopt;
  }
}

// A letter typed with CTRL: its control code under the letter's own scan code.
constexpr std::optional<MachineKey> control_key(int keycode) {
  // The machine's scan codes of A to Z (its keyboard rows: QWERTY..., ASDF..., ZXCV...).
  constexpr uint8_t kLetterScan[26] = {0x1D, 0x2D, 0x2B, 0x1F, 0x12, 0x20, 0x21, 0x22, 0x17,
                                       0x23, 0x24, 0x25, 0x2F, 0x2E, 0x18, 0x19, 0x10, 0x13,
                                       0x1E, 0x14, 0x16, 0x2C, 0x11, 0x2A, 0x15, 0x29};
  if (keycode < sdlk::kA || keycode > sdlk::kZ) return std::nullopt;
  return MachineKey{kLetterScan[keycode - sdlk::kA], static_cast<uint8_t>(keycode & 0x1F)};
}

// Alt+Enter switches the window between full screen and its own size, as in most emulators
// (F11 and F12 are the machine's STOP and COPY). The machine never sees that Enter.
inline bool is_full_screen_key(int sym, bool alt) {
  return alt && (sym == sdlk::kReturn || sym == sdlk::kKpEnter);
}

// The window title: the program's name and where the machine's special keys are. HOME/CLR is
// also how a filled field is emptied before typing a new value.
inline std::string window_title(const std::string& program_name) {
  return program_name +
         "  HELP=End  COPY=F12  STOP=F11  ROLL UP=PgDn  ROLL DOWN=PgUp  HOME/CLR=Home (clear field)  "
         "full screen=Alt+Enter  mouse: left=RETURN right=ESC";
}

}  // namespace sdl_frontend
