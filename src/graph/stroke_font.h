// Graph texts drawn as line strokes, the same on the screen and on paper, at any size and angle.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "graph/glyph_table.h"

namespace graph {

using glyph_coords = std::array<float, kMaxGlyphPoints>;
using glyph_pens = std::array<int16_t, kMaxGlyphPoints>;

// The points of one character at 1-based position in its text, in character units:
// xs = (position - 1) + x / 9, ys = y / 9; pens 1 for a line, 0 for a move. Codes outside
// 21h-7Eh (Kanji and katakana bytes included) give the space.
void glyph_strokes(int code, int position, glyph_coords& xs, glyph_coords& ys, glyph_pens& pens, int& count);

// Draws the text (without trailing blanks) at the current position with char_size, text_angle
// and text_origin; the current position then is the start of the next line, 1.5 sizes on.
// Nothing at all happens while char_size is 0.
void draw_text(std::string_view text);

}  // namespace graph
