// The result graphs with character sizes and model parameters far outside what the screens
// offer (a hand-edited settings file can hold them): every graph is drawn, only inside the
// graph area, with its frame, and without a value out of range on the way.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>

#include "core/coltman.h"
#include "core/square_wave.h"
#include "graph/graphics_layer.h"
#include "graph/graphics_state.h"
#include "screens/computation_runs.h"
#include "screens/computation_state.h"
#include "screens/result_graphs.h"
#include "screens/screen_test_support.h"
#include "screens/screens_state.h"
#include "support/layers.h"

namespace {

constexpr int kWhitePen = 15;

struct GraphKind {
  const char* name;
  double high;
  std::function<void(computation_state_record&)> compute_and_draw;
};

const GraphKind kGraphs[] = {
    {"model", 20.0,
     [](computation_state_record& s) {
       compute_square_wave_curves(s);
       draw_model_graph(s);
     }},
    {"square wave", 20.0,
     [](computation_state_record& s) {
       compute_square_wave_curves(s);
       draw_square_wave_graph(s);
     }},
    {"Coltman", 5.0,
     [](computation_state_record& s) {
       s.term_count = 25;
       compute_coltman_curves(s, true);
       draw_coltman_graph(s);
     }},
};

struct SizeCase {
  float char_size;
  double a, b;
};

// Pixels of page 1 outside the graph area (x 1-486, y 39-379) that differ from before.
int changed_outside_graph_area(const machine::Machine& m, const std::array<uint8_t, 640 * 400>& before) {
  int n = 0;
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 640; ++x) {
      const bool inside = x >= 1 && x <= 486 && y >= 39 && y <= 379;
      n += !inside && pixel_at(m, x, y) != before[static_cast<size_t>((399 - y) * 640 + x)];
    }
  return n;
}

TEST(AbsurdSizes, GraphsStayInsideTheirAreaWithTheirFrame) {
  const SizeCase cases[] = {
      {99e34f, 0.3, 2.0},  // "99E36": the last two digits are decimals
      {1e36f, 0.3, 2.0},   // "1E+38"
      {1e8f, 0.3, 2.0},    // " 1E10"
      {-1e36f, 0.3, 2.0}, {1e-30f, 0.3, 2.0},  {2.5f, 1e30, 1e30}, {2.5f, 9999.9999, 9999.9999},
      {2.5f, -1e30, 3.0}, {1e36f, 1e30, 1e30},
  };
  for (const GraphKind& graph : kGraphs) {
    for (const SizeCase& c : cases) {
      FreshRun run;
      ensure_graphics();
      computation_state_record& s = computation_state();
      core::init_coltman_multipliers(s.coltman_multipliers);
      s.freq_low = 0.0;
      s.freq_high = graph.high;
      s.label_char_size = c.char_size;
      s.param_a = c.a;
      s.param_b = c.b;
      const auto before = run.machine.graphics.pages[0];
      graph.compute_and_draw(s);
      const auto why = ::testing::Message()
                       << graph.name << " graph, size " << c.char_size << ", A " << c.a << ", B " << c.b;
      EXPECT_EQ(changed_outside_graph_area(run.machine, before), 0) << why;
      // The frame 30-125 x 13-90 in page units: its corners are white whatever the labels did.
      for (float x : {30.0f, 125.0f})
        for (float y : {13.0f, 90.0f})
          EXPECT_EQ(pixel_at(run.machine, page_x(x), page_y(y)), kWhitePen) << why;
      // Tiny labels shrink to dots: left of the frame, where the magnitude labels stand, at most
      // a few pixels per label remain.
      if (c.char_size < 1e-20f) {
        EXPECT_LT(count_pixels(run.machine, kWhitePen, 1, page_x(30.0f) - 3, 39, 379), 40) << why;
      }
    }
  }
}

}  // namespace
