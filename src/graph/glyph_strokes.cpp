#include <cstdlib>

#include "graph/graphics_layer.h"
#include "graph/stroke_font.h"

namespace graph {

void glyph_strokes(int code, int position, glyph_coords& xs, glyph_coords& ys, glyph_pens& pens, int& count) {
  std::span<const int16_t> table = stroke_font_table();
  int entry = (code >= 0x21 && code <= 0x7E) ? code - 0x20 : 0;
  size_t at = kGlyphIndexWords + static_cast<size_t>(table[static_cast<size_t>(entry)]) - 1;
  count = 0;
  for (; at < table.size() && table[at] != kGlyphEnd && count < kMaxGlyphPoints; ++at) {
    int v = table[at];
    int magnitude = std::abs(v);
    int x = nint(static_cast<float>(magnitude) / 100.0f);
    int y = std::abs(100 * x - magnitude);
    xs[static_cast<size_t>(count)] = static_cast<float>(position - 1) + static_cast<float>(x) / 9.0f;
    ys[static_cast<size_t>(count)] = static_cast<float>(y) / 9.0f;
    pens[static_cast<size_t>(count)] = v > 0 ? 1 : 0;
    ++count;
  }
}

}  // namespace graph
