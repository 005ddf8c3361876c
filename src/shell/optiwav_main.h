// The OPTIWAV main program: one screen that draws the hyperbolic-secant family with the user's
// own curve, on the screen or on a plotter, until the user confirms the exit.
#pragma once

#include <array>
#include <cstdint>

#include "graph/graph_frame.h"
#include "shell/output_destination.h"

namespace shell {

// Lives for the run in shell::state (shell/shell_state.h); start-up sets it to the values below.
struct optiwav_state_record {
  double user_a = 0.043;  // A and B of the user's (dashed) curve
  double user_b = 15.0;
  double family_a = 0.2;  // the three fixed curves, drawn in this order of B
  std::array<double, 3> family_b{1.0, 2.0, 4.0};
  double freq_low = 0.0;
  double freq_high = 20.0;
  graph::graph_frame_record frame{30.0f, 125.0f, 13.0f, 90.0f};  // page units
  float axis_from = 0.0f;
  float axis_to = 20.0f;
  float char_size = 2.5f;  // axis titles and graph title
  // Line parameters for the destination screen; 0 takes the plotter's own value the first time.
  device::serial_line_parameters line = kLineLeftOpen;
  int32_t destination = 0;  // menu position of the destination screen
};

// The plotter's drawing area of every OPTIWAV plot (B5), in plotter units.
inline constexpr int32_t kOptiwavPlotterWidth = 8667;
inline constexpr int32_t kOptiwavPlotterHeight = 6240;

// OPTIWAV is the program's version 2.0, before MTFSIMUL's 2.1: what optiwav --version names.
inline constexpr const char* kOptiwavVersion = "2.0";

void optiwav_main();

}  // namespace shell
