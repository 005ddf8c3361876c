// Helpers for the graph tests: plotter lines caught in memory, screen pixels, and reading the
// texts back out of a plotter stream.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "graph/output_devices.h"
#include "support/fresh_run.h"
#include "support/layers.h"

// A fresh run whose plotter lines are collected in `lines`.
struct PlotterCapture {
  FreshRun run;
  std::vector<std::string> lines;
  PlotterCapture();
  // Sets the screen up, then switches to a plotter (the parallel one unless told) and forgets the
  // start lines.
  void open_plotter(graph_output_device device = kOutputParallelPlotter);
};

// A "PU"/"PD" line with a position: true and the fields; false for any other line.
bool parse_pen_line(const std::string& line, bool& down, int& x, int& y);

// The texts of a plotter stream: each block from a "LT;" to the next line-type line whose pen
// lines spell one of the candidates at character size `size` (page units) and angle 0, checked
// stroke by stroke (pen sequence exact, positions within one plotter unit). In stream order.
std::vector<std::string> plotted_texts(const std::vector<std::string>& lines,
                                       const std::vector<std::string>& candidates, float size,
                                       int plotter_height);
