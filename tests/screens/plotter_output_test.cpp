// The plot driver with a stand-in destination dialog: the hint while the dialog runs, its
// remembered menu position, the progress message while the lines go out, and the refusal when
// nothing was computed.
#include "screens/plotter_output.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/mtf_model.h"
#include "device/machine_access.h"
#include "graph/graphics_layer.h"
#include "graph/graphics_state.h"
#include "graph/output_devices.h"
#include "graph/plotter_port.h"
#include "screens/computation_state.h"
#include "screens/screen_test_support.h"
#include "shell/program_state.h"
#include "support/layers.h"
#include "ui/key_values.h"

namespace {

// What the stand-in dialog saw and what it answers.
struct DialogRecord {
  std::vector<int32_t> positions_in;
  std::string row20;
  int32_t answer = kOutputParallelPlotter;
};
DialogRecord dialog;

void stand_in_dialog(int32_t& selection) {
  dialog.positions_in.push_back(selection);
  dialog.row20 = screen_row(device::the_machine(), 20);
  selection = dialog.answer;
  if (selection != keys::kEsc) open_output(static_cast<graph_output_device>(selection));
}

struct PlotterOutputRun : ::testing::Test {
  FreshRun run;
  computation_state_record s;
  std::vector<std::string> lines;
  std::string row20_while_drawing;
  int attr_while_drawing = 0;

  void SetUp() override {
    dialog = DialogRecord{};
    ensure_graphics();
    set_plot_line_sink([this](const std::string& line) {
      // The first line of the graph itself (after the two start lines of the device).
      if (lines.size() == 2) {
        row20_while_drawing = screen_row(run.machine, 20);
        attr_while_drawing = run.machine.text.attr_at(19, 0) & 0xFF;
      }
      lines.push_back(line);
    });
    s.plot_rerun = 1;
    s.freq_low = 0.0;
    s.freq_high = 20.0;
    core::frequency_grid(0.0, 20.0, 149, used_part(s.curve_freq, 150));
    for (int i = 0; i < 150; ++i) s.curve_model[i] = core::mtf_model(0.3, 2.0, s.curve_freq[i]);
    s.last_curve_kind = curve_kind::model;
  }
};

std::string padded(const std::string& utf8, int cells_used) {
  return utf8 + std::string(80 - cells_used, ' ');
}

TEST_F(PlotterOutputRun, HintWhileChoosingProgressWhileSendingAndTheLastDestinationKept) {
  plotter_output(s, stand_in_dialog);
  EXPECT_EQ(dialog.row20, padded("[ESC]戻る", 9));
  EXPECT_EQ(row20_while_drawing, padded("プロッタ出力中", 14));
  EXPECT_EQ(attr_while_drawing, attr_of(6));
  ASSERT_GT(lines.size(), 100u);
  EXPECT_EQ(lines[2], "SP     1;");  // the graph starts with its pen
  EXPECT_TRUE(run.host.tones().empty());

  dialog.answer = keys::kEsc;
  lines.clear();
  plotter_output(s, stand_in_dialog);
  EXPECT_TRUE(lines.empty());
  plotter_output(s, stand_in_dialog);
  // The first dialog starts on 0 (the current device), each later one where the last ended.
  EXPECT_EQ(dialog.positions_in, (std::vector<int32_t>{0, kOutputParallelPlotter, keys::kEsc}));
  EXPECT_EQ(s.plot_rerun, 1);
  reset_program_state();
  plotter_output(s, stand_in_dialog);
  EXPECT_EQ(dialog.positions_in.back(), 0);
}

TEST_F(PlotterOutputRun, NothingComputedIsRefusedAfterTheDialog) {
  struct Case {
    curve_kind kind;
    double first_model_value;
  };
  for (const Case c :
       {Case{curve_kind::none, 1.0}, Case{curve_kind::model, 0.0}, Case{curve_kind::coltman, 0.0}}) {
    s.last_curve_kind = c.kind;
    s.curve_model[0] = c.first_model_value;
    lines.clear();
    const size_t tones_before = run.host.tones().size();
    plotter_output(s, stand_in_dialog);
    // The device was opened by the dialog; no graph follows.
    EXPECT_EQ(lines, (std::vector<std::string>{"IN VS10 SP1 LT;", "IW     0     0 10000  7200;"}))
        << static_cast<int>(c.kind);
    EXPECT_EQ(screen_row(run.machine, 20), padded("曲線未プロットです", 18)) << static_cast<int>(c.kind);
    EXPECT_EQ(run.machine.text.attr_at(19, 0) & 0xFF, attr_of(2));
    ASSERT_EQ(run.host.tones().size(), tones_before + 1);
    EXPECT_EQ(run.host.tones().back(), 1500);
  }
}

}  // namespace
