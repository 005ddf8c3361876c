// Composition of the visible screen as the display hardware does it: the shown graphics page
// through the palette, then the text layer over it, 20 pixel rows per text row.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace machine {

class Machine;

// Whether the text cursor is part of the picture: the display shows it, a copy of VRAM does not.
enum class CursorDrawing { kOmitted, kDrawn };

// 640 x 400 pixels, 0xRRGGBB each, top line first. blink_visible selects the blink phase; the
// cursor, when drawn and switched on, blinks in the same phase. It is an underline of the cell's
// two bottom pixel rows (18 and 19), which inverts the text pixels there in the cell's colour, so
// it shows on a plain cell and inside a reverse field alike.
[[nodiscard]] std::vector<uint32_t> render_screen(const Machine& m, bool blink_visible,
                                                  CursorDrawing cursor = CursorDrawing::kOmitted);

// The text rows as UTF-8, one line per row of 80 cells, as a terminal shows them.
[[nodiscard]] std::string text_dump(const Machine& m);
// The attribute bytes, 80 two-digit hexadecimal numbers per row.
[[nodiscard]] std::string attr_dump(const Machine& m);

}  // namespace machine
