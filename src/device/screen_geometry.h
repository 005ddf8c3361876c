// Where things sit on the 80 x 20 text screen (rows and columns count from 1).
#pragma once

#include <cstdint>

namespace device {

inline constexpr int32_t kScreenRows = 20;  // while the graphics screen is in use
inline constexpr int32_t kScreenColumns = 80;
inline constexpr int32_t kFirstColumn = 1;

// Row 1: the program-name field (columns 2-15) and the screen-title field (columns 63-79).
inline constexpr int32_t kTitleRow = 1;
// Row 20: hints, progress and errors, written from column 1.
inline constexpr int32_t kMessageRow = 20;
inline constexpr int32_t kMessageColumn = kFirstColumn;

// Rows 2-18 between them: the graph area (columns 1-61) and the right-hand panel.
inline constexpr int32_t kFirstAreaRow = 2;
inline constexpr int32_t kLastAreaRow = 18;
inline constexpr int32_t kGraphLastColumn = 61;

// The right-hand panel of menus and entry boxes: menu_box frames and blanks columns 62-79,
// item texts and box labels start in column 63.
inline constexpr int32_t kPanelColumn = 62;
inline constexpr int32_t kMenuColumn = 63;
inline constexpr int32_t kPanelLastColumn = 79;
// The lowest row of the panel's menus and entry boxes.
inline constexpr int32_t kLastBoxRow = 17;

}  // namespace device
