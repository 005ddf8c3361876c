// A browser's key events name the physical key (KeyboardEvent.code, "Enter", "Numpad8" ...).
// They are turned into the window front end's key numbers, so that the page and the window map
// the PC's keys onto the machine's through the one key map of frontend/live/pc_key_map.h.
#pragma once

#include <string_view>

#include "frontend/live/pc_key_map.h"

namespace web_frontend {

// The window front end's key number for a DOM key code, 0 for a key it has no number for.
// Letters give their lower-case character (needed for CTRL with a letter); the other typing keys
// give 0, because their characters arrive as text.
[[nodiscard]] constexpr int sdl_key_for_dom_code(std::string_view code) {
  namespace k = live::sdlk;
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
    return 'a' + (code[3] - 'A');
  if (code.size() >= 2 && code[0] == 'F' && code[1] >= '1' && code[1] <= '9') {
    int n = 0;
    for (char c : code.substr(1)) {
      if (c < '0' || c > '9') return 0;
      n = n * 10 + (c - '0');
    }
    return n >= 1 && n <= 12 ? k::kF1 + (n - 1) : 0;
  }
  struct Entry {
    std::string_view code;
    int key;
  };
  constexpr Entry kTable[] = {
      {"Escape", k::kEscape},
      {"Enter", k::kReturn},
      {"NumpadEnter", k::kKpEnter},
      {"Backspace", k::kBackspace},
      {"Tab", k::kTab},
      {"Delete", k::kDelete},
      {"Insert", k::kInsert},
      {"Home", k::kHome},
      {"End", k::kEnd},
      {"PageUp", k::kPageUp},
      {"PageDown", k::kPageDown},
      {"ArrowUp", k::kUp},
      {"ArrowDown", k::kDown},
      {"ArrowLeft", k::kLeft},
      {"ArrowRight", k::kRight},
      {"Numpad0", k::kKp0},
      {"Numpad1", k::kKp1},
      {"Numpad2", k::kKp2},
      {"Numpad3", k::kKp3},
      {"Numpad4", k::kKp4},
      {"Numpad6", k::kKp6},
      {"Numpad7", k::kKp7},
      {"Numpad8", k::kKp8},
      {"Numpad9", k::kKp9},
      {"NumpadDecimal", k::kKpPeriod},
      {"Help", k::kHelp},
      {"Pause", k::kPause},
      {"PrintScreen", k::kPrintScreen},
      {"ShiftLeft", k::kLShift},
      {"ShiftRight", k::kRShift},
      {"ControlLeft", k::kLCtrl},
      {"ControlRight", k::kRCtrl},
  };
  for (const Entry& e : kTable)
    if (e.code == code) return e.key;
  return 0;
}

}  // namespace web_frontend
