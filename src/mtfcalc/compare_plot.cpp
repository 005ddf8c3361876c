/*
 * Draws an edge-method MTF and a bar-target MTF into one RGB picture held as floats. The ranges
 * are worked out from both data sets first, and plot_x and plot_y then turn each data point into a
 * pixel with them. A small canvas rasterises lines and digits without blending, so whatever is
 * drawn later covers what lies below: grid, band, axes, edge curve, bar results. The finished
 * picture is moved out of the canvas at the end.
 */
#include "mtfcalc/compare_plot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

namespace mtfcalc {

namespace {

// Digits, the point and the minus sign, 3 x 5 dots, a row a byte's low three bits.
constexpr std::array<std::array<uint8_t, 5>, 12> kGlyphs{{
    {7, 5, 5, 5, 7},
    {2, 6, 2, 2, 7},
    {7, 1, 7, 4, 7},
    {7, 1, 7, 1, 7},
    {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7},
    {7, 4, 7, 5, 7},
    {7, 1, 1, 1, 1},
    {7, 5, 7, 5, 7},
    {7, 5, 7, 1, 7},
    {0, 0, 0, 0, 2},
    {0, 0, 7, 0, 0},
}};
// Each font dot becomes a square of 2 x 2 pixels, so a character is 6 pixels wide and 10 high.
constexpr int32_t kGlyphScale = 2;

class canvas {
 public:
  canvas() {
    picture_.width = kPlotWidth;
    picture_.height = kPlotHeight;
    picture_.channels = 3;
    // One fill value serves all three channels only because the background is white; a coloured
    // background would need a value for each channel.
    picture_.value.assign(size_t{kPlotWidth} * kPlotHeight * 3, 1.0f);  // kPlotBackground
    picture_.format = image::image_format::png;
    picture_.bits = 8;
  }
  // A byte over 255 as a float encodes back to that byte at 8 bits.
  void dot(int32_t x, int32_t y, rgb c) {
    // Clips here, so lines and text may run over the picture's edge without checks of their own.
    // It must come before the index is formed, or a negative coordinate would write outside the
    // buffer.
    if (x < 0 || y < 0 || x >= picture_.width || y >= picture_.height) return;
    float* p =
        &picture_
             .value[(static_cast<size_t>(y) * static_cast<size_t>(picture_.width) + static_cast<size_t>(x)) *
                    3];
    p[0] = c.r / 255.0f;
    p[1] = c.g / 255.0f;
    p[2] = c.b / 255.0f;
  }
  // A line two pixels wide.
  void line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, rgb c, int32_t width = 2) {
    // One step per pixel of the longer axis leaves no gaps. The minimum of 1 avoids dividing by
    // zero when both ends fall on the same pixel.
    const int32_t steps = std::max({std::abs(x1 - x0), std::abs(y1 - y0), 1});
    for (int32_t s = 0; s <= steps; ++s) {
      const int32_t x = x0 + static_cast<int32_t>(std::lround(static_cast<double>(x1 - x0) * s / steps));
      const int32_t y = y0 + static_cast<int32_t>(std::lround(static_cast<double>(y1 - y0) * s / steps));
      // The width extends right and down from the computed pixel.
      for (int32_t dx = 0; dx < width; ++dx)
        for (int32_t dy = 0; dy < width; ++dy) dot(x + dx, y + dy, c);
    }
  }
  void text(int32_t x, int32_t y, const std::string& s, rgb c) {
    for (char ch : s) {
      // Digits map to glyphs 0 to 9. A character without a glyph, such as a space (-16), draws
      // nothing but still takes its place.
      const int glyph = ch == '.' ? 10 : ch == '-' ? 11 : ch - '0';
      if (glyph >= 0 && glyph < 12)
        for (int32_t row = 0; row < 5; ++row)
          for (int32_t col = 0; col < 3; ++col)
            if ((kGlyphs[static_cast<size_t>(glyph)][static_cast<size_t>(row)] >> (2 - col)) & 1)
              for (int32_t k = 0; k < kGlyphScale * kGlyphScale; ++k)
                dot(x + col * kGlyphScale + k % kGlyphScale, y + row * kGlyphScale + k / kGlyphScale, c);
      // Three columns of the glyph and one blank, 8 pixels in all.
      x += 4 * kGlyphScale;
    }
  }
  // Must be the last call, because the canvas has given its pixels away.
  [[nodiscard]] image::image_to_write take() { return std::move(picture_); }

 private:
  image::image_to_write picture_;
};

// 1, 2 or 5 times a power of ten, near a fifth of span.
[[nodiscard]] double tick_step(double span) {
  // The span must be above 0 for the logarithm, which ranges_of ensures. A span of 20 gives rough
  // 4 and power 1, so the step is 5; a span of 35 gives 7, which passes 5 and falls through to 10.
  const double rough = span / 5.0;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (double m : {1.0, 2.0, 5.0})
    if (m * power >= rough) return m * power;
  return 10.0 * power;
}

[[nodiscard]] std::string tick_text(double v, double step) {
  char buffer[32];
  // As many decimals as the step needs: 0.2 gives 1 and 0.05 gives 2. The small subtraction keeps
  // rounding in the logarithm of 0.1 or 0.01 from adding a digit.
  const int decimals = step >= 1.0 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::fabs(v) < step * 1e-9 ? 0.0 : v);
  return buffer;
}

}  // namespace

// Starts from 0 to 1 and only widens. The vectors in bars must all be as long as freq.
plot_ranges ranges_of(const std::vector<core::measured_point>& edge, const bar_series& bars) {
  plot_ranges r{0.0, 0.0, 1.0};
  for (const core::measured_point& p : edge) {
    r.x_high = std::max(r.x_high, p.freq);
    r.y_low = std::min(r.y_low, p.value);
    r.y_high = std::max(r.y_high, p.value);
  }
  for (size_t i = 0; i < bars.freq.size(); ++i) {
    r.x_high = std::max(r.x_high, bars.freq[i]);
    for (double v : {bars.mtf[i], bars.p5[i], bars.p95[i]})
      if (std::isfinite(v)) {
        r.y_low = std::min(r.y_low, v);
        r.y_high = std::max(r.y_high, v);
      }
  }
  // Without a positive frequency, plot_x would divide by zero.
  if (!(r.x_high > 0.0)) r.x_high = 1.0;
  // Rounds outwards to tenths, so 1.03 becomes 1.1. The height stays at least 1, which keeps
  // plot_y's divisor above zero.
  r.y_low = std::floor(r.y_low * 10.0) / 10.0;
  r.y_high = std::ceil(r.y_high * 10.0) / 10.0;
  return r;
}

int32_t plot_x(const plot_ranges& r, double f) {
  return kPlotLeft + static_cast<int32_t>(std::lround((kPlotRight - kPlotLeft) * f / r.x_high));
}

// Subtracts because rows count downwards: 0.5 on a range of 0 to 1 lands on row 190.
int32_t plot_y(const plot_ranges& r, double m) {
  return kPlotBottom -
         static_cast<int32_t>(std::lround((kPlotBottom - kPlotTop) * (m - r.y_low) / (r.y_high - r.y_low)));
}

image::image_to_write draw_comparison(const std::vector<core::measured_point>& edge, const bar_series& bars) {
  const plot_ranges r = ranges_of(edge, bars);
  canvas c;
  const double x_step = tick_step(r.x_high), y_step = tick_step(r.y_high - r.y_low);
  // The margin keeps the last tick when repeated addition ends slightly above x_high.
  for (double f = 0.0; f <= r.x_high * (1 + 1e-9); f += x_step) {
    c.line(plot_x(r, f), kPlotTop, plot_x(r, f), kPlotBottom, kGridColour, 1);
    c.text(plot_x(r, f) - 4, kPlotBottom + 8, tick_text(f, x_step), kAxisColour);
  }
  // Starts at the first multiple of the step inside the range, so 0 is a tick even when y_low is
  // negative.
  for (double m = std::ceil(r.y_low / y_step) * y_step; m <= r.y_high * (1 + 1e-9) + 1e-12; m += y_step) {
    c.line(kPlotLeft, plot_y(r, m), kPlotRight, plot_y(r, m), kGridColour, 1);
    c.text(kPlotLeft - 40, plot_y(r, m) - 5, tick_text(m, y_step), kAxisColour);
  }
  if (bars.curve) {
    for (size_t i = 1; i < bars.freq.size(); ++i) {
      const int32_t x0 = plot_x(r, bars.freq[i - 1]), x1 = plot_x(r, bars.freq[i]);
      for (int32_t x = x0; x <= x1; ++x) {
        // Two frequencies can share a pixel column; t is then 0 instead of 0/0.
        const double t = x1 == x0 ? 0.0 : static_cast<double>(x - x0) / (x1 - x0);
        const double lo = bars.p5[i - 1] + t * (bars.p5[i] - bars.p5[i - 1]);
        const double hi = bars.p95[i - 1] + t * (bars.p95[i] - bars.p95[i - 1]);
        // A missing band value at either end leaves this stretch unshaded.
        if (std::isfinite(lo) && std::isfinite(hi))
          c.line(x, plot_y(r, hi), x, plot_y(r, lo), kBandColour, 1);
      }
    }
  }
  // Drawn at 0, which lies above the frame's bottom when values go negative.
  c.line(kPlotLeft, plot_y(r, 0.0), kPlotRight, plot_y(r, 0.0), kAxisColour, 1);
  c.line(kPlotLeft, kPlotTop, kPlotLeft, kPlotBottom, kAxisColour, 1);
  for (size_t i = 1; i < edge.size(); ++i)
    c.line(plot_x(r, edge[i - 1].freq), plot_y(r, edge[i - 1].value), plot_x(r, edge[i].freq),
           plot_y(r, edge[i].value), kEdgeColour);
  for (size_t i = 0; i < bars.freq.size(); ++i) {
    const int32_t x = plot_x(r, bars.freq[i]);
    if (bars.curve) {
      // Each point joins to the one before it, so the first draws nothing.
      if (i > 0)
        c.line(plot_x(r, bars.freq[i - 1]), plot_y(r, bars.mtf[i - 1]), x, plot_y(r, bars.mtf[i]),
               kBarColour);
      continue;
    }
    if (std::isfinite(bars.p5[i]) && std::isfinite(bars.p95[i]))
      c.line(x, plot_y(r, bars.p95[i]), x, plot_y(r, bars.p5[i]), kBarColour, 1);
    // Seven rows of seven pixels make a square marker centred on the point.
    for (int32_t d = -3; d <= 3; ++d)
      c.line(x - 3, plot_y(r, bars.mtf[i]) + d, x + 3, plot_y(r, bars.mtf[i]) + d, kBarColour, 1);
  }
  return c.take();
}

}  // namespace mtfcalc
