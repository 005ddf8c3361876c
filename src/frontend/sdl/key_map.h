// The window's own keys and title, beside the PC key map of frontend/live/pc_key_map.h.
#pragma once

#include <string>

#include "frontend/live/pc_key_map.h"

namespace sdl_frontend {

namespace sdlk = live::sdlk;

// Alt+Enter switches the window between full screen and its own size, as in most emulators
// (F11 and F12 are the machine's STOP and COPY). The machine never sees that Enter.
[[nodiscard]] inline bool is_full_screen_key(int sym, bool alt) {
  return alt && (sym == sdlk::kReturn || sym == sdlk::kKpEnter);
}

// The window title: the program's name and where the machine's special keys are. HOME/CLR is
// also how a filled field is emptied before typing a new value.
[[nodiscard]] inline std::string window_title(const std::string& program_name) {
  return program_name +
         "  HELP=End  COPY=F12  STOP=F11  ROLL UP=PgDn  ROLL DOWN=PgUp  HOME/CLR=Home (clear field)  "
         "full screen=Alt+Enter  mouse: left=RETURN right=ESC";
}

}  // namespace sdl_frontend
