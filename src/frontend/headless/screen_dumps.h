// The headless runner's dumps of the visible screen to files.
#pragma once

#include <string>

namespace machine {
class Machine;
}

namespace headless {

enum class DumpKind {
  kSnap,   // the picture as a 640 x 400 PNG, blinking text in its visible phase
  kText,   // the 20 text rows as UTF-8
  kAttrs,  // 20 lines of 80 two-digit hexadecimal attribute bytes
};

// Writes one dump. On failure returns false with a one-line message naming the file.
[[nodiscard]] bool write_screen_dump(DumpKind kind, const machine::Machine& m, const std::string& path,
                                     std::string& error);

}  // namespace headless
