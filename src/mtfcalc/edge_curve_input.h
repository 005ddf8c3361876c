// An MTF file as mtf2ctf and bar-mtf --compare read it: plain columns, or another tool's curves
// (--format, --curve), its frequencies in --units (or, without it, in the file's own unit).
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/measurement_file.h"
#include "mtfcalc/mtfcalc_options.h"

namespace mtfcalc {

struct edge_curve {
  std::vector<core::measured_point> points;                         // increasing frequencies in unit
  core::frequency_unit unit = core::frequency_unit::cycles_per_mm;  // --units; without it, the file's
  // For another tool's file: "sfr-rows, edge 2 of 4, c/px"; empty for a plain file.
  std::string description;
};

// The curve of the file at path, or unset after a one-line refusal on err naming the file (and
// its line and column where the text is at fault). auto: sfr-rows when detected, else plain when
// the plain reader takes the text, else the layout detected.
[[nodiscard]] std::optional<edge_curve> read_edge_curve(const mtfcalc_options& o, const std::string& path,
                                                        std::ostream& err);

// The MTF of the curve at f, linearly between its points; unset outside them.
[[nodiscard]] std::optional<double> curve_value_at(const std::vector<core::measured_point>& points, double f);

}  // namespace mtfcalc
