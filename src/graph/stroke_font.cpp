// The stroke font's glyphs as points, and texts drawn with them.
#include "graph/stroke_font.h"

#include <cmath>
#include <cstdlib>

#include "graph/graph_state.h"
#include "graph/graphics_device.h"
#include "graph/graphics_layer.h"
#include "graph/graphics_state.h"
#include "graph/text_origins.h"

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

namespace {

[[nodiscard]] int used_length(std::string_view text) {
  size_t n = text.size();
  while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\0')) --n;
  return static_cast<int>(n);
}

struct [[nodiscard]] text_shift {
  float dx = 0.0f;
  float dy = 0.0f;
};

// Shift of the text's points, in character units, that puts the chosen part of the text on
// the current point (graph/text_origins.h).
[[nodiscard]] text_shift origin_shift(int code, int n) {
  static constexpr float kMiddle = 0.85f;
  static constexpr float kTop = 1.7f;
  float half = static_cast<float>(n) / 2.0f;
  float whole = static_cast<float>(n);
  float dx = 0.0f;
  float dy = 0.0f;
  switch (code) {
    case kOriginStartMiddle:
      dy = -kMiddle;
      break;
    case kOriginStartTop:
      dy = -kTop;
      break;
    case kOriginCentreBottom:
      dx = -half;
      break;
    case kOriginCentreMiddle:
      dx = -half;
      dy = -kMiddle;
      break;
    case kOriginCentreTop:
      dx = -half;
      dy = -kTop;
      break;
    case kOriginEndBottom:
      dx = -whole;
      break;
    case kOriginEndMiddle:
      dx = -whole;
      dy = -kMiddle;
      break;
    case kOriginEndTop:
      dx = -whole;
      dy = -kTop;
      break;
    default:
      break;
  }
  return {dx, dy};
}

}  // namespace

void draw_text(std::string_view text) {
  if (pen_state().char_size == 0.0f) return;
  const float size = pen_state().char_size;
  const float theta = pen_state().text_angle * 0.017453292f;
  const float cos_t = std::cos(theta);
  const float sin_t = std::sin(theta);
  const bool user_mode = graphics_state().coordinate_mode == kUserWindow;
  const auto& u = plot_window().user_window;
  const float a = graphics_state().aspect_ratio;

  // The text's origin in page units, whatever the coordinate mode.
  float ox = plot_window().current_x;
  float oy = plot_window().current_y;
  if (user_mode) {
    ox = (ox - u[0]) / (u[1] - u[0]) * a * 100.0f;
    oy = (oy - u[2]) / (u[3] - u[2]) * 100.0f;
  }

  graphics_device& device = current_device();
  device.solid_strokes();
  const float h = static_cast<float>(device.height());

  const int n = used_length(text);
  const text_shift shift = origin_shift(pen_state().text_origin, n);
  glyph_coords xs{}, ys{};
  glyph_pens pens{};
  for (int i = 1; i <= n; ++i) {
    int count = 0;
    glyph_strokes(static_cast<unsigned char>(text[static_cast<size_t>(i - 1)]), i, xs, ys, pens, count);
    for (int k = 0; k < count; ++k) {
      float sx = (xs[static_cast<size_t>(k)] + shift.dx) * size;
      float sy = (ys[static_cast<size_t>(k)] + shift.dy) * size;
      float px, py;
      if (pen_state().text_angle == 0.0f) {
        px = ox + sx;
        py = oy + sy;
      } else if (pen_state().text_angle == 90.0f) {
        px = ox - sy;
        py = oy + sx;
      } else {
        px = ox + sx * cos_t - sy * sin_t;
        py = oy + sx * sin_t + sy * cos_t;
      }
      int ix = nint(px * h / 100.0f);
      int iy = nint(py * h / 100.0f);
      if (pens[static_cast<size_t>(k)] == 1) {
        device.line(ix, iy);
      } else {
        device.move(ix, iy);
      }
    }
  }

  // Line feed: the next text stands one line further on, across the writing direction.
  oy = oy - cos_t * size * 1.5f;
  ox = ox + sin_t * size;
  if (user_mode) {
    ox = ox / (a * 100.0f) * (u[1] - u[0]) + u[0];
    oy = (u[3] - u[2]) * oy / 100.0f + u[2];
  }
  pen_state().pen_down = 0;
  move_to(ox, oy);
  set_line_type(pen_state().line_type);
}

}  // namespace graph
