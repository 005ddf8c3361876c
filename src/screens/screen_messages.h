// Message-row texts the computation screens share.
#pragma once

#include <string>

namespace screens {

// "[ESC]戻る", white, at row 20.
void show_escape_hint();
// "計算中    ", yellow, at row 20.
void show_computing();
// A red message at row 20 with the 1500 ms error tone.
void show_error(const std::string& sjis_text);

}  // namespace screens
