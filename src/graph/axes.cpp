#include "graph/axes.h"

#include <cmath>
#include <cstdlib>

#include "graph/graphics_layer.h"
#include "graph/grid.h"
#include "graph/number_label.h"
#include "graph/text_origins.h"

namespace graph {

namespace {

// Tick lengths of draw_frame_axes, in page units.
constexpr float kMinorTick = 0.75f;
constexpr float kMajorTick = 1.5f;

struct [[nodiscard]] label_settings {
  float offset;  // from the tick's end towards the number, in page units
  float angle;
  int origin;
};

[[nodiscard]] label_settings x_labels(int mode, float size) {
  switch (mode) {
    case kXNumbersBelow:
      return {-0.3f * size, 0.0f, kOriginCentreTop};
    case kXNumbersBelowUpwards:
      return {-0.2f * size, 90.0f, kOriginEndMiddle};
    default:
      return {0.2f * size, 0.0f, kOriginCentreBottom};
  }
}

[[nodiscard]] label_settings y_labels(int mode, float size) {
  switch (mode) {
    case kYNumbersRightOfTicks:
      return {0.35f * size, 0.0f, kOriginStartMiddle};
    case kYNumbersLeft:
      return {-0.2f * size, 0.0f, kOriginEndMiddle};
    case kYNumbersRightOfAxis:
      return {-0.2f * size, 0.0f, kOriginStartMiddle};
    default:
      return {0.0f, 0.0f, kOriginStartMiddle};
  }
}

// One axis; `horizontal` says whether it runs along x (ticks then go along y).
void draw_axis(bool horizontal, float from, float to, float step, int every, float position, float minor,
               float major, float size, int label_mode) {
  if (every == 0 || step == 0.0f || from == to) return;  // no axis to draw, and no endless loop
  const int n = std::abs(every);
  const bool log_axis = every < 0;
  label_settings labels = horizontal ? x_labels(label_mode, size) : y_labels(label_mode, size);
  set_char_size(size);
  set_text_angle(labels.angle);
  set_text_origin(labels.origin);
  set_line_type(1);

  auto along = [&](float v) { return log_axis ? std::log10(v) : v; };
  auto go = [&](bool draw, float a, float b) {  // (a along the axis, b across it)
    float x = horizontal ? a : b, y = horizontal ? b : a;
    if (draw) {
      draw_to(x, y);
    } else {
      move_to(x, y);
    }
  };
  auto step_across = [&](bool draw, float d) {
    float dx = horizontal ? 0.0f : d, dy = horizontal ? d : 0.0f;
    if (draw) {
      draw_by(dx, dy);
    } else {
      move_by(dx, dy);
    }
  };

  if (!(minor == 0.0f && major == 0.0f)) {
    go(false, along(from), position);
    go(true, along(to), position);
  }
  const float d = from < to ? step : -step;
  const float end = to + 0.1f * d;
  const int ticks = truncate_to_int(std::trunc((end - from) / d) + 1.0f);
  const float label_step = static_cast<float>(n) * d;
  for (int i = 1; i <= ticks; ++i) {
    float v = from + static_cast<float>(i - 1) * d;
    go(false, along(v), position);
    clip_off();
    use_page_units();
    bool long_tick = (i - 1) % n == 0;
    float length = long_tick ? major : minor;
    if (minor * major < 0.0f) step_across(false, -length / 2.0f);
    step_across(true, length);
    if (long_tick && label_mode != kNoNumbers) {
      step_across(false, labels.offset * major < 0.0f ? labels.offset - major : labels.offset);
      draw_number_label(label_step, v);
    }
    use_user_units();
  }
  pen_up();
  clip_on();
}

}  // namespace

void draw_x_axis(float from, float to, float step, int every, float y_position, float minor, float major,
                 float size, int label_mode) {
  draw_axis(true, from, to, step, every, y_position, minor, major, size, label_mode);
}

void draw_y_axis(float from, float to, float step, int every, float x_position, float minor, float major,
                 float size, int label_mode) {
  draw_axis(false, from, to, step, every, x_position, minor, major, size, label_mode);
}

void draw_frame_axes(float x_min, float x_max, float x_step, int x_every, float y_min, float y_max,
                     float y_step, int y_every, float size, int style) {
  auto transformed = [](float v, int every) { return every > 0 ? v : std::log10(v); };
  float xo = transformed(x_min, x_every);
  float yo = transformed(y_min, y_every);
  set_user_window(xo, transformed(x_max, x_every), yo, transformed(y_max, y_every));
  const bool x_log = x_every < 0;
  const bool y_log = y_every < 0;
  const float x_gap = std::fabs(static_cast<float>(x_every) * x_step);
  const float y_gap = std::fabs(static_cast<float>(y_every) * y_step);
  if (style == kFrameOverScreenGrid)
    draw_grid(x_min, x_max, x_gap, y_min, y_max, y_gap, x_log, y_log, kScreenGrid);
  draw_x_axis(x_min, x_max, x_step, x_every, yo, kMinorTick, kMajorTick, size, kXNumbersBelow);
  draw_y_axis(y_min, y_max, y_step, y_every, xo, kMinorTick, kMajorTick, size, kYNumbersLeft);
  if (style != kBareAxes) {
    auto lx = [&](float v) { return x_log ? std::log10(v) : v; };
    auto ly = [&](float v) { return y_log ? std::log10(v) : v; };
    move_to(lx(x_min), ly(y_max));
    draw_to(lx(x_max), ly(y_max));
    draw_to(lx(x_max), ly(y_min));
  }
  if (style == kFrameUnderDashedGrid)
    draw_grid(x_min, x_max, x_gap, y_min, y_max, y_gap, x_log, y_log, kDashedGrid);
  pen_up();
}

}  // namespace graph
