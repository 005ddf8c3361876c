// The computation state shared by the main program, the computation screens and the result
// graphs: model parameters, Coltman's multipliers, the frequency range and the three curves.
// Element 1 of a curve in the old numbering is index 0 here. The record lives in screens::state
// (screens/screens_state.h), reached through computation_state().
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/coltman.h"

namespace screens {

inline constexpr int32_t kCurveCapacity = 150;

// The graph a completed computation leaves for the plotter output to redraw.
enum class curve_kind : int32_t {
  none = 0,  // nothing computed yet
  model = 1,
  square_wave = 2,
  coltman = 3,
};

struct computation_state_record {
  double param_a = 0.3;  // A, frequency scale of the model, mm
  double param_b = 2.0;  // B, exponent of the model
  int32_t term_count = 1;
  std::array<double, core::kColtmanTableSize> coltman_multipliers{};  // filled by init_coltman_multipliers
  double freq_low = 0.0;
  double freq_high = 0.0;
  int32_t curve_points = kCurveCapacity;
  std::array<double, kCurveCapacity> curve_freq{};
  std::array<double, kCurveCapacity> curve_model{};
  std::array<double, kCurveCapacity> curve_derived{};
  float label_char_size = 2.5f;
  int32_t plot_rerun = 0;  // 1: the screen only redraws its graph for the plotter
  curve_kind last_curve_kind = curve_kind::none;
};

// The used part of a curve array: curve_points elements, never beyond the array.
[[nodiscard]] std::span<double> used_part(std::array<double, kCurveCapacity>& curve, int32_t curve_points);
[[nodiscard]] std::span<const double> used_part(const std::array<double, kCurveCapacity>& curve,
                                                int32_t curve_points);

}  // namespace screens
