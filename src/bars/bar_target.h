// Bar targets of known MTF: groups of bars laid out on a uniform ground beside a large patch of
// the other level, blurred by an isotropic MTF and sampled at pixel centres, for tests and
// teaching. The result is linear intensity; gamma encoding is the writer's.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "bars/found_group.h"
#include "core/bar_group_estimates.h"

namespace bars {

// M(rho), rho the radial spatial frequency in cycles per pixel.
using mtf_function = std::function<double(double rho_cycles_per_pixel)>;

// The model MTF [sech(A f)]^B (core::mtf_model, A in mm, f in c/mm) of a system whose pixels are
// pitch_mm apart on the object: f = rho / pitch_mm.
[[nodiscard]] mtf_function model_mtf(double a, double b, double pitch_mm);

struct target_group {
  double cycles_per_pixel = 0.0;
  int32_t bars = 3;
  double angle_deg = 0.0;  // across the bars, as found_group's
};

struct target_layout {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<target_group> groups;
  double bar_length = 5.0;  // along the bars, in bar widths (a USAF 1951 bar is five)
  double bright = 0.8;
  double dark = 0.2;
  core::bar_polarity polarity = core::bar_polarity::dark_bars;  // the ground is the other level
  double noise = 0.0;                                           // Gaussian, standard deviation
  uint64_t seed = 1;
};

// A square of uniform level, axis-aligned, centre (x, y).
struct target_patch {
  double x = 0.0;
  double y = 0.0;
  double side = 0.0;
  double level = 0.0;
};

struct [[nodiscard]] bar_target {
  std::vector<float> value;  // row-major, width x height
  int32_t width = 0;
  int32_t height = 0;
  std::vector<found_group> groups;  // where each group of the layout was drawn, in its order
  target_patch patch;               // the patch of the bars' level
};

// Lays the groups out in rows, in their order, each in a cell wide enough that its neighbours and
// the patch stay out of reach of the blur, the patch first. Each object (group or patch) is drawn
// exactly: its Fourier transform (sinc products, the bars' Dirichlet sum) times M on a tile's
// frequency grid, inverted by FFTW and added to the ground, so the image is the blurred object
// band-limited to the pixels' Nyquist square, with no aliasing and no supersampling error. Then
// Gaussian noise of the seed (a Box-Muller pair over mt19937_64, the same on every platform) and a
// clamp to [0, 1]. Throws std::invalid_argument (one line) for a layout that does not fit or is out of
// range.
bar_target render_bar_target(const target_layout& layout, const mtf_function& mtf);

}  // namespace bars
