// The exact text of each plotter command line (HP-GL), in the old edit descriptors:
// A2 command letters, I6 integers, F6.2 pattern lengths, A1 ";".
#pragma once

#include <string>

namespace graph {

// "IN VS10 SP1 LT;": initialise, pen speed 10, pen 1, solid lines.
[[nodiscard]] std::string plot_start_line();
// (A2,4I6,A1): input window with lower-left (x0, y0) and upper-right (x1, y1).
[[nodiscard]] std::string plot_window_line(int x0, int y0, int x1, int y1);
// (A2,2I6,A1): "PU" or "PD" with a position.
[[nodiscard]] std::string plot_pen_up_line(int ix, int iy);
[[nodiscard]] std::string plot_pen_down_line(int ix, int iy);
// (A2,I6,A1): pen selection; pen 0 puts the pen away.
[[nodiscard]] std::string plot_select_pen_line(int pen);
// Line type 1 and 6 and above solid ("LT;"), 2-5 the dash patterns the system uses.
[[nodiscard]] std::string plot_line_type_line(int line_type);

}  // namespace graph
