// The headless script language: keys, typed texts, mouse actions and screen dumps.
//
//   RETURN ESC F3 SHIFT+DEL CTRL+UP     a key, pressed and then released; SHIFT+ and CTRL+
//                                       (either order, both allowed) hold the modifier with it
//   STOP@3 SHIFT+DOWN@1                 a key pressed while the program looks at the keyboard
//                                       without waiting (a hard copy in progress, a serial
//                                       line waited for): down at the
//                                       N-th look (from 1) after the previous key went up, up at
//                                       the next look; if the program waits for a key first,
//                                       it is pressed then, as the key without @N
//   MOUSE-LEFT MOUSE-RIGHT              a click of that button
//   MOUSE-UP MOUSE-DOWN                 the mouse moved 12 dots up or down
//   "1.5"  "ｺﾙﾄﾏﾝ"  "a \"b\" c\\d"        typed one character at a time (UTF-8 here, Shift-JIS on
//                                       the machine); \" is a quote and \\ a backslash, no other
//                                       escapes; blanks and # are ordinary inside the quotes; the
//                                       text ends on its own line
//   snap FILE  text FILE  attrs FILE    dump the screen as PNG, the text rows as UTF-8 or the
//                                       attribute bytes as hex; FILE follows on the same line,
//                                       quoted like a text when it holds blanks or #
//   # ...                               a comment to the end of the line
//
// Tokens are separated by white space. Keys are upper case, commands lower case.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace headless {

struct ScriptStep {
  enum class Kind { kKey, kText, kMouseClick, kMouseMove, kSnap, kTextDump, kAttrDump };
  Kind kind = Kind::kKey;
  int line = 0;
  uint8_t scan = 0;  // kKey
  uint8_t code = 0;
  bool shift = false;
  bool ctrl = false;
  int at_poll = 0;    // kKey: pressed at that look without waiting (0: when the program waits)
  bool left = false;  // kMouseClick: left or right button
  int dy = 0;         // kMouseMove: dots, negative upwards
  std::string text;   // kText: the Shift-JIS bytes to type; dumps: the file name
};

// The first fault of a refused script: its line (from 1), the token as written, and what is wrong.
struct ScriptError {
  int line = 0;
  std::string token;
  std::string message;  // e.g. "unknown token 'RETRUN'"
};

// Dots one MOUSE-UP or MOUSE-DOWN moves the mouse: the least that counts as an arrow key.
inline constexpr int kMouseStepDots = 12;

// Parses a whole script. Returns false at the first fault, with steps left incomplete.
[[nodiscard]] bool parse_script(std::string_view script, std::vector<ScriptStep>& steps, ScriptError& error);

// "script:LINE: MESSAGE", the one line shown for a refused script.
[[nodiscard]] std::string describe_script_error(const ScriptError& error);

}  // namespace headless
