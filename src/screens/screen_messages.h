// Message-row texts the computation screens share (errors: ui::show_error).
#pragma once

#include <string>

namespace screens {

// "[ESC]戻る", white, at row 20.
void show_escape_hint();
// "計算中    ", yellow, at row 20.
void show_computing();
}  // namespace screens
