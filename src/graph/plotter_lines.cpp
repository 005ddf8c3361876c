#include "graph/plotter_lines.h"

#include "text/fortran_format.h"

namespace graph {

using namespace text;

namespace {

[[nodiscard]] std::string i6(int value) {
  return text::format_integer("(I6)", value);
}
[[nodiscard]] std::string f62(double value) {
  return text::format_real("(F6.2)", value);
}

}  // namespace

std::string plot_start_line() {
  return "IN VS10 SP1 LT;";
}

std::string plot_window_line(int x0, int y0, int x1, int y1) {
  return "IW" + i6(x0) + i6(y0) + i6(x1) + i6(y1) + ";";
}

std::string plot_pen_up_line(int ix, int iy) {
  return "PU" + i6(ix) + i6(iy) + ";";
}

std::string plot_pen_down_line(int ix, int iy) {
  return "PD" + i6(ix) + i6(iy) + ";";
}

std::string plot_select_pen_line(int pen) {
  return "SP" + i6(pen) + ";";
}

std::string plot_line_type_line(int line_type) {
  // Pattern number and its length in percent of the plotting area's diagonal.
  switch (line_type) {
    case 2:
      return "LT" + i6(1) + f62(0.30f) + ";";
    case 3:
      return "LT" + i6(3) + f62(0.80f) + ";";
    case 4:
      return "LT" + i6(4) + f62(1.50f) + ";";
    case 5:
      return "LT" + i6(6) + f62(1.80f) + ";";
    default:
      return "LT;";
  }
}

}  // namespace graph
