// The stroke font in its stored form: a table of 16-bit words.
#pragma once

#include <cstdint>
#include <span>

namespace graph {

inline constexpr int kMaxGlyphPoints = 20;
inline constexpr int16_t kGlyphEnd = 999;
inline constexpr int kGlyphIndexWords = 96;  // codes 20h to 7Fh

// Index words first, then the point list (see glyph_table.cpp for the encoding).
[[nodiscard]] std::span<const int16_t> stroke_font_table();

}  // namespace graph
