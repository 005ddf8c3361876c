// Where a program stood when its script ran out: one line for the script's author, from what
// the screen shows (the field with the cursor, the highlighted bar, the message row).
#pragma once

#include <string>

#include "machine/machine.h"

namespace headless {

// For example: in the field at row 16, column 78: "A = [   0.3000]"; message row: "[ESC]戻る".
// The message row alone when nothing else is marked (a yes/no prompt, the description viewer).
[[nodiscard]] std::string describe_waiting_screen(const machine::Machine& m);

}  // namespace headless
