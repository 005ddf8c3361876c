// The arguments of mtfcalc: one command, then its options as --name value or --name=value. The
// reader works on the argument list alone so that tests and fuzz programs can drive it; the
// commands, their options and defaults are the rows of command_table.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/bar_mtf.h"
#include "core/frequency_units.h"
#include "core/imported_curves.h"
#include "core/model_fit.h"
#include "core/mtf_models.h"
#include "image/read_options.h"

namespace mtfcalc {

// bars --element N=G:E: the group numbered N in the output is element E of USAF 1951 group G.
struct usaf_element {
  int32_t number = 0;
  int32_t group = 0;
  int32_t element = 0;
};

// target --group F:N:ANGLE.
struct drawn_group {
  double frequency = 0.0;  // c/mm with --pitch, else cycles per pixel
  int32_t bars = 0;
  double angle_deg = 0.0;  // across the bars, from +x towards +y (down), as bars reports it
};

// Every command's values; a command's rows set the defaults of its own options.
struct mtfcalc_options {
  std::string command;  // a row's name; empty: the overall usage
  bool help = false;    // print the usage of command (or the overall one) instead of computing
  double a = 0.0;
  double b = 0.0;
  int32_t terms = 0;
  bool normalise = false;
  bool max_error_only = false;
  bool csv = false;  // table: the rows as CSV
  double from = 0.0;
  double to = 0.0;
  int32_t points = 0;
  std::string input;                    // the measurement file (commands that read input)
  int32_t column = 0;                   // the response's column (the frequency is column 1)
  std::optional<double> max_frequency;  // the system's cut-off, beyond the data
  core::fit_kind kind = core::fit_kind::ctf;
  std::vector<double> a_list, b_list;      // sweep
  std::vector<int32_t> terms_list;         // sweep
  std::optional<core::mtf_cascade> model;  // --model; unset: the sech power of --a and --b
  std::vector<int32_t> bars_list;          // bars-response
  core::bar_mtf_method method = core::bar_mtf_method::fit;
  core::bar_estimate_kind estimate = core::bar_estimate_kind::peak_to_valley;
  int32_t replicates = 0;
  int32_t seed = 0;
  std::optional<double> highest;  // bar-mtf's fit grid: unset, the highest measured frequency
  std::string operand;            // bars: the image read; target: the file written
  image::read_options read;       // bars: --gamma, --oecf, --black-level, --channel
  bool usaf1951 = false;          // bars --chart usaf1951
  std::optional<usaf_element> element;
  std::string regions;  // bars: the file of rectangles to measure; empty: find the groups
  std::optional<double> object_modulation;
  bool json = false;
  std::string overlay;              // bars: the PNG to draw the groups on; empty: none
  std::vector<drawn_group> groups;  // target
  int32_t width = 0, height = 0;    // target --size
  double encoding_gamma = 1.0;      // target: stored = linear^(1/gamma)
  double noise = 0.0;
  int32_t bits = 16;
  double bar_length = 5.0;                      // target: in bar widths
  std::vector<core::mtf_cascade> sweep_models;  // sweep --model, each listed value's combination
  core::frequency_unit units = core::frequency_unit::cycles_per_mm;  // of frequencies read and printed
  bool units_given = false;                                          // mtf2ctf: else the file's own unit
  core::frequency_scale scale;                                       // --pitch, --height
  core::curve_layout layout = core::curve_layout::automatic;         // of an MTF file read
  int32_t curve = 0;    // the edge or channel of such a file, from 1
  std::string compare;  // bar-mtf: an edge MTF to set beside the result
  std::string plot;     // bar-mtf --compare: the picture's PNG file
};

struct [[nodiscard]] parsed_mtfcalc_options {
  std::optional<mtfcalc_options> options;  // unset: the arguments were refused
  std::string message;                     // then one line naming the argument
};

// The options of args, or one line naming the refused argument (for example "--terms: 26 is
// outside 0 to 25").
[[nodiscard]] parsed_mtfcalc_options parse_mtfcalc_options(const std::vector<std::string>& args);

}  // namespace mtfcalc
