#include "graph/titles.h"

#include "graph/graph_state.h"
#include "graph/graphics_layer.h"
#include "graph/graphics_state.h"
#include "graph/stroke_font.h"
#include "graph/text_origins.h"

namespace graph {

namespace {

constexpr float kLegendSample = 9.3f;

[[nodiscard]] bool is_blank(std::string_view text) {
  return text.find_first_not_of(std::string_view(" \0", 2)) == text.npos;
}

}  // namespace

void draw_x_title(float offset, std::string_view text) {
  use_page_units();
  set_text_angle(0.0f);
  set_text_origin(kOriginCentreTop);
  clip_off();
  const auto& f = plot_window().frame_area;
  move_to((f[0] + f[1]) / 2.0f, f[2] + offset);
  if (!is_blank(text)) draw_text(text);
  clip_on();
  use_user_units();
}

void draw_y_title(float offset, std::string_view text) {
  use_page_units();
  set_text_angle(90.0f);
  set_text_origin(kOriginCentreBottom);
  clip_off();
  const auto& f = plot_window().frame_area;
  move_to(f[0] + offset, (f[2] + f[3]) / 2.0f);
  if (!is_blank(text)) draw_text(text);
  clip_on();
  use_user_units();
}

void draw_title(float size, float angle, int origin, int pen, std::string_view text, float x, float y) {
  set_char_size(size);
  set_text_angle(angle);
  set_text_origin(origin);
  select_pen(pen);
  move_to(x, y);
  set_line_type(1);
  clip_off();
  if (!is_blank(text)) draw_text(text);
  clip_on();
}

void draw_legend(int line_type, float size, int pen, std::string_view text, float x, float y) {
  if (is_blank(text)) return;
  use_page_units();
  clip_off();
  set_text_angle(0.0f);
  set_text_origin(kOriginStartMiddle);
  set_line_type(line_type);
  set_char_size(size);
  select_pen(pen);
  move_to(x, y);
  draw_by(kLegendSample, 0.0f);
  move_by(size / 2.0f, 0.0f);
  select_pen(1);
  draw_text(text);
  clip_on();
  use_user_units();
}

}  // namespace graph
