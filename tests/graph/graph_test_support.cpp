/*
 * Catches plotter output in memory and reads texts back out of it. PlotterCapture's sink fills
 * `lines`; plotted_texts cuts such a stream into blocks with parse_pen_line, and spells() redraws
 * each candidate from the font to compare it with a block.
 */
#include "graph/graph_test_support.h"

#include <cstdio>
#include <cstdlib>

#include "device/machine_access.h"
#include "graph/graphics_layer.h"
#include "graph/graphics_state.h"
#include "graph/plotter_port.h"
#include "graph/stroke_font.h"
#include "support/layers.h"

PlotterCapture::PlotterCapture() {
  // The sink keeps `this`, so the object must stay at its address while lines are being sent.
  set_plot_line_sink([this](const std::string& line) { lines.push_back(line); });
}

void PlotterCapture::open_plotter(graph_output_device device) {
  ensure_graphics();
  open_output(device);
  lines.clear();
}

bool parse_pen_line(const std::string& line, bool& down, int& x, int& y) {
  // Two letters, two six-column fields and a semicolon make 15 characters, so "PU;" is refused.
  // Cutting by column also splits fields that touch: "PU101099-99999;" gives 101099 and -99999.
  if (line.size() != 15 || line[14] != ';') return false;
  if (line.compare(0, 2, "PU") != 0 && line.compare(0, 2, "PD") != 0) return false;
  down = line[1] == 'D';
  x = std::atoi(line.substr(2, 6).c_str());
  y = std::atoi(line.substr(8, 6).c_str());
  return true;
}

namespace {

struct pen_point {
  bool down;
  int x, y;
};

bool spells(const std::vector<pen_point>& points, const std::string& text, float size, int h) {
  std::vector<pen_point> expected;
  glyph_coords xs{}, ys{};
  glyph_pens pens{};
  for (size_t i = 0; i < text.size(); ++i) {
    int count = 0;
    glyph_strokes(static_cast<unsigned char>(text[i]), static_cast<int>(i) + 1, xs, ys, pens, count);
    for (int k = 0; k < count; ++k)
      expected.push_back({pens[k] == 1, nint(xs[k] * size * h / 100.0f), nint(ys[k] * size * h / 100.0f)});
  }
  if (expected.size() != points.size() || expected.empty()) return false;
  for (size_t k = 0; k < points.size(); ++k) {
    if (points[k].down != expected[k].down) return false;
    // Distances from the first point are compared, so the text may stand anywhere. Rounding at a
    // different place can shift a distance by one unit.
    int dx = (points[k].x - points[0].x) - (expected[k].x - expected[0].x);
    int dy = (points[k].y - points[0].y) - (expected[k].y - expected[0].y);
    if (std::abs(dx) > 1 || std::abs(dy) > 1) return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> plotted_texts(const std::vector<std::string>& lines,
                                       const std::vector<std::string>& candidates, float size,
                                       int plotter_height) {
  std::vector<std::string> found;
  // i isn't moved on to j, because the "LT;" that closes one block may open the next.
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] != "LT;") continue;
    std::vector<pen_point> points;
    size_t j = i + 1;
    pen_point p{};
    while (j < lines.size() && parse_pen_line(lines[j], p.down, p.x, p.y)) {
      points.push_back(p);
      ++j;
    }
    if (j >= lines.size() || lines[j].compare(0, 2, "LT") != 0 || points.empty()) continue;
    points.pop_back();  // the line feed's move
    for (const auto& c : candidates) {
      if (spells(points, c, size, plotter_height)) {
        found.push_back(c);
        break;
      }
    }
  }
  return found;
}
