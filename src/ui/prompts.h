// Prompts and list selection: the YES/NO question, the exit question and the line list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ui {

// Answer values of ask_yes_no: the letters' codes.
inline constexpr int32_t kAnswerYes = 89;        // "Y"
inline constexpr int32_t kAnswerNo = 78;         // "N"
inline constexpr int32_t kAnswerLowerYes = 121;  // "y", typed on YES
inline constexpr int32_t kAnswerLowerNo = 110;   // "n", typed on NO

// Shows "[YES/NO]" at (row, column) and lets the user choose. answer in: kAnswerNo preselects NO,
// anything else YES. Out: kAnswerYes or kAnswerNo after RETURN, the letter as typed when it
// confirms the word already selected (kAnswerYes, kAnswerLowerYes, kAnswerNo, kAnswerLowerNo),
// or ESC (1B00h) after ESC on NO.
void ask_yes_no(int32_t row, int32_t column, int32_t& answer);

// confirm_exit's results.
inline constexpr int32_t kLeaveProgram = 0;  // the screen is closed
inline constexpr int32_t kStayInProgram = 1;

// The exit question on row 20; result kLeaveProgram or kStayInProgram.
void confirm_exit(int32_t& result);

// choose_line's two modes ride on the signs of count and highlight:
// fixed mode (no paging, the cursor wraps): count = fixed_list(number of items);
// viewer mode (no bar, the arrows scroll the text): highlight = viewer_mode(the list's colour).
[[nodiscard]] constexpr int32_t fixed_list(int32_t count) {
  return -count;
}
[[nodiscard]] constexpr bool is_fixed_list(int32_t count) {
  return count < 0;
}
[[nodiscard]] constexpr int32_t viewer_mode(int32_t colour) {
  return -colour;
}
[[nodiscard]] constexpr bool is_viewer_mode(int32_t highlight) {
  return highlight < 0;
}

// Shows items first ... in the rows of the current text window and lets the user move a cursor
// row, shown in reverse video in the highlight colour; the list in colour (kColour...). count is
// the number of items or fixed_list(it); highlight a colour or viewer_mode(colour). position in:
// cursor row within the window (0 or out of range: the top row; HELP: help_section). Out: the
// cursor row (RETURN), ESC or HELP; the item chosen is first + position - 1. With the printer as
// output device the items are printed.
void choose_line(int32_t count, const std::vector<std::string>& items, int32_t& first, int32_t colour,
                 int32_t highlight, int32_t& position);

}  // namespace ui
