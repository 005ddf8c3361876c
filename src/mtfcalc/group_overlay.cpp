/*
 * Renders the image as a grey RGB buffer, paints each group's marks over it and writes the result
 * as an 8-bit PNG. The grey levels come from a sorted sample of the pixels, so a few extreme ones
 * don't flatten the rest. The canvas owns the buffer while drawing goes on, and lines and digits
 * alike reach it through dot, which clips; shapes may therefore run over the border. Painting
 * order decides what stays visible: a group's number covers its own outline and axis, and later
 * groups cover earlier ones.
 */
#include "mtfcalc/group_overlay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "image/write_image.h"

namespace mtfcalc {

namespace {

struct colour {
  float r, g, b;
};
constexpr colour kOutline{0.1f, 0.95f, 0.2f};
constexpr colour kNotMeasured{1.0f, 0.15f, 0.1f};
constexpr colour kAxis{1.0f, 0.55f, 0.0f};
constexpr colour kNumber{1.0f, 0.95f, 0.1f};
constexpr colour kShadow{0.0f, 0.0f, 0.0f};

// Digits of five columns by seven rows, bit 4 the left column.
constexpr std::array<std::array<uint8_t, 7>, 10> kDigits{{
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E},
    {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F},
    {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02},
    {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E},
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E},
    {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},
}};

// Holds three floats a pixel, row by row; the vector passed in must have width * height * 3 of
// them, since dot checks coordinates against width and height alone.
class canvas {
 public:
  canvas(int32_t width, int32_t height, std::vector<float> rgb)
      : width_(width), height_(height), rgb_(std::move(rgb)) {}

  // A square of size pixels a side around (x, y): size 3 covers x - 1 to x + 1, and an even size
  // leans to the left and top, so 2 covers x - 1 and x.
  void dot(int32_t x, int32_t y, int32_t size, colour c) {
    for (int32_t j = y - size / 2; j < y - size / 2 + size; ++j)
      for (int32_t i = x - size / 2; i < x - size / 2 + size; ++i) {
        if (i < 0 || j < 0 || i >= width_ || j >= height_) continue;
        float* p = &rgb_[(static_cast<size_t>(j) * static_cast<size_t>(width_) + static_cast<size_t>(i)) * 3];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
      }
  }

  void line(double x0, double y0, double x1, double y1, int32_t size, colour c) {
    // One step per pixel of the longer extent leaves no gaps: from (0, 0) to (10, 4) there are 10
    // steps, y rising 0.4 at each. The floor of 1 keeps k / steps defined for a line of no length.
    const double steps = std::ceil(std::max({std::fabs(x1 - x0), std::fabs(y1 - y0), 1.0}));
    // Written as a negation so that a NaN count is turned away along with a huge one.
    if (!(steps < 1e6)) return;
    for (double k = 0; k <= steps; ++k) {
      const double t = k / steps;
      dot(static_cast<int32_t>(std::lround(x0 + t * (x1 - x0))),
          static_cast<int32_t>(std::lround(y0 + t * (y1 - y0))), size, c);
    }
  }

  // The number with its top left corner at (x, y), each dot of the font scale pixels square, on a
  // dark box so that it reads on bright and dark ground alike.
  void number(int32_t value, int32_t x, int32_t y, int32_t scale) {
    const std::string digits = std::to_string(value);
    // A digit takes six columns, five of glyph and one of gap. For "12" at scale 2 that makes 13
    // columns, and the box runs from x - 2 to x + 25.
    const auto columns = static_cast<int32_t>(digits.size()) * 6 + 1;
    for (int32_t j = -scale; j < 8 * scale; ++j)
      for (int32_t i = -scale; i < columns * scale; ++i) dot(x + i, y + j, 1, kShadow);
    // Each character indexes the font by its distance from '0', so value must not be negative: a
    // minus sign has no glyph.
    for (size_t d = 0; d < digits.size(); ++d)
      for (int32_t row = 0; row < 7; ++row)
        for (int32_t column = 0; column < 5; ++column)
          if (kDigits[static_cast<size_t>(digits[d] - '0')][static_cast<size_t>(row)] & (0x10 >> column))
            for (int32_t j = 0; j < scale; ++j)
              for (int32_t i = 0; i < scale; ++i)
                dot(x + (static_cast<int32_t>(d) * 6 + column) * scale + i, y + row * scale + j, 1, kNumber);
  }

  // Moves the buffer out, so nothing may be drawn afterwards.
  [[nodiscard]] std::vector<float> take() { return std::move(rgb_); }

 private:
  int32_t width_, height_;
  std::vector<float> rgb_;
};

}  // namespace

core::refusal write_group_overlay(const std::string& path, const image::linear_image& image,
                                  std::span<const overlay_group> groups) {
  // The range of the image, its extreme 0.1 % left out, stretched to the screen's.
  std::vector<float> sorted;
  const size_t pixels = image.value.size();
  // Sorting a sample bounds the work on large images: 24,000,000 pixels give a stride of 240 and
  // 100,000 values.
  const size_t stride = std::max<size_t>(1, pixels / 100000);
  for (size_t i = 0; i < pixels; i += stride) sorted.push_back(image.value[i]);
  std::sort(sorted.begin(), sorted.end());
  // With 100,000 sorted values the limits are entries 100 and 99,899; with fewer than 1000 nothing
  // is cut and they are the smallest and largest.
  const double low = sorted.empty() ? 0.0 : sorted[sorted.size() / 1000];
  const double high = sorted.empty() ? 1.0 : sorted[sorted.size() - 1 - sorted.size() / 1000];
  // A flat image has no range to divide by; with a span of 1 its pixels at low come out black.
  const double span = high > low ? high - low : 1.0;
  std::vector<float> rgb(pixels * 3);
  for (size_t i = 0; i < pixels; ++i) {
    // The clamp has to precede the power, because pixels below low would give a negative base and
    // so NaN.
    const double v = std::clamp((image.value[i] - low) / span, 0.0, 1.0);
    const auto shown = static_cast<float>(std::pow(v, 1.0 / 2.2));
    rgb[3 * i] = rgb[3 * i + 1] = rgb[3 * i + 2] = shown;
  }
  canvas c(image.width, image.height, std::move(rgb));
  const int32_t thick = std::max(1, static_cast<int32_t>(std::min(image.width, image.height) / 500));
  const int32_t scale = std::max(2, static_cast<int32_t>(std::min(image.width, image.height) / 250));
  for (const overlay_group& o : groups) {
    const bars::found_group& g = o.group;
    const double a = g.angle_deg * std::numbers::pi / 180.0;
    const double ux = std::cos(a), uy = std::sin(a);  // across the bars
    const double vx = -uy, vy = ux;                   // along them
    const double hl = g.length / 2.0, hw = g.width / 2.0;
    std::array<std::pair<double, double>, 4> corner;
    // The corners go round the rectangle, so joining each to the next, and the last to the first,
    // draws the sides and not the diagonals.
    const double signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (size_t k = 0; k < 4; ++k)
      corner[k] = {g.centre_x + signs[k][0] * hl * ux + signs[k][1] * hw * vx,
                   g.centre_y + signs[k][0] * hl * uy + signs[k][1] * hw * vy};
    for (size_t k = 0; k < 4; ++k)
      c.line(corner[k].first, corner[k].second, corner[(k + 1) % 4].first, corner[(k + 1) % 4].second, thick,
             o.measured ? kOutline : kNotMeasured);
    // The axis sticks out at both ends to stay distinct from the outline: a length of 100 gives a
    // reach of 50 + 15 + 2 = 67.
    const double reach = hl + 0.15 * g.length + 2.0;
    c.line(g.centre_x - reach * ux, g.centre_y - reach * uy, g.centre_x + reach * ux, g.centre_y + reach * uy,
           thick, kAxis);
    // The number above the rectangle's highest corner.
    double top_x = corner[0].first, top_y = corner[0].second;
    for (const auto& [x, y] : corner)
      if (y < top_y) top_x = x, top_y = y;
    const auto digits = static_cast<int32_t>(std::to_string(o.number).size());
    // Half the text's width, digits * 6 * scale / 2, centres it on the corner.
    const int32_t text_x = static_cast<int32_t>(std::lround(top_x)) - digits * 3 * scale;
    // Seven rows of glyph out of nine leave two free above the corner, one of them taken by the
    // dark box.
    const int32_t text_y = static_cast<int32_t>(std::lround(top_y)) - 9 * scale;
    // Keeps the digits inside the image. The inner max matters when the image is smaller than the
    // number, since std::clamp needs an upper limit no lower than its lower one.
    c.number(o.number, std::clamp(text_x, 0, std::max(0, image.width - digits * 6 * scale)),
             std::clamp(text_y, 0, std::max(0, image.height - 8 * scale)), scale);
  }
  image::image_to_write out;
  out.width = image.width;
  out.height = image.height;
  out.channels = 3;
  out.value = c.take();
  out.format = image::image_format::png;
  out.bits = 8;
  return image::write_image(path, out);
}

}  // namespace mtfcalc
