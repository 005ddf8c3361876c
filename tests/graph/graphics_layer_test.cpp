/*
 * Drives the page-to-device mapping, clipping, pens, line types, relative moves and screen
 * clearing, and checks what reaches the device. Screen tests take a FreshRun, call
 * ensure_graphics() and then read lit pixels; plotter tests open a PlotterCapture and compare the
 * command lines it collected. The layer keeps its settings in shared state read through
 * graphics_state(), pen_state(), plot_window() and device_rects(), so a test needs its own run or
 * capture before it draws. A page is 100 units high on either device: one unit is 3.4 screen
 * pixels or 72 plotter units, and the screen's graph area starts at pixel (1, 39).
 */
#include "graph/graphics_layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/graphics_screen.h"
#include "device/text_screen.h"
#include "graph/graph_state.h"
#include "graph/graph_test_support.h"
#include "graph/graphics_state.h"
#include "graph/plotter_port.h"
#include "machine/machine.h"
#include "support/fresh_run.h"
#include "support/layers.h"

using Lines = std::vector<std::string>;

// The graph area is 485 by 340 steps, so at 100 units of height its right edge is 100 x 485 / 340,
// about 142.65 units. Device coordinates start at 0; the pixel is found by adding 1 to x and 39 to
// y, which takes (485, 340) to (486, 379).
TEST(PageUnits, ScreenCornersLandOnTheGraphAreaCorners) {
  FreshRun run;
  ensure_graphics();
  int ix = -1, iy = -1;
  to_device(0.0f, 0.0f, ix, iy);
  EXPECT_EQ(ix, 0);
  EXPECT_EQ(iy, 0);
  const float right = 100.0f * 485.0f / 340.0f;
  to_device(right, 100.0f, ix, iy);
  EXPECT_EQ(ix, 485);
  EXPECT_EQ(iy, 340);

  // Drawn: each corner lights its screen pixel.
  move_to(0.0f, 0.0f);
  // A draw to the point where the pen already stands must still light one pixel.
  draw_to(0.0f, 0.0f);
  move_to(right, 100.0f);
  draw_to(right, 100.0f);
  EXPECT_EQ(pixel_at(run.machine, 1, 39), 15);
  EXPECT_EQ(pixel_at(run.machine, 486, 379), 15);
}

TEST(PageUnits, A4PlotterPageIsSquareInPlotterUnits) {
  PlotterCapture cap;
  cap.open_plotter();
  // The width follows from the paper: 10000 / 7200 x 100 = 138.8889 page units. Both axes
  // therefore share the scale of 72, and (100, 50) becomes (7200, 3600).
  EXPECT_NEAR(plot_window().frame_area[1], 138.8889f, 1e-3f);
  int ix = 0, iy = 0;
  to_device(100.0f, 50.0f, ix, iy);
  EXPECT_EQ(ix, 7200);
  EXPECT_EQ(iy, 3600);
}

// Rounding a half away from zero treats both signs alike, while truncate_to_int drops the fraction
// towards zero. Values too large for an int stop at 2000000000, because converting them directly
// would be undefined in C++.
TEST(PageUnits, NintRoundsHalvesAwayFromZero) {
  EXPECT_EQ(nint(2.5f), 3);
  EXPECT_EQ(nint(-2.5f), -3);
  EXPECT_EQ(nint(2.4999f), 2);
  EXPECT_EQ(nint(-0.5f), -1);
  EXPECT_EQ(truncate_to_int(-2.9f), -2);
  EXPECT_EQ(nint(1e30f), 2000000000);  // far off the page, but never undefined
}

TEST(UserWindow, DataRangeLandsOnTheFrameAndAReversedRangeMirrors) {
  FreshRun run;
  ensure_graphics();
  // The frame is given as left, right, bottom, top in page units. Times 3.4 it becomes 102, 425,
  // 44 (from 44.2) and 306, the numbers the expectations below use.
  set_frame_area(30.0f, 125.0f, 13.0f, 90.0f);
  set_user_window(0.0f, 20.0f, 0.0f, 1.2f);
  EXPECT_EQ(graphics_state().coordinate_mode, 2);
  int ix = 0, iy = 0;
  to_device(0.0f, 0.0f, ix, iy);
  EXPECT_EQ(ix, 102);
  EXPECT_EQ(iy, 44);
  to_device(20.0f, 1.2f, ix, iy);
  EXPECT_EQ(ix, 425);
  EXPECT_EQ(iy, 306);

  // With the range given as 20 to 0, the value 20 belongs to the left edge and 0 to the right, so
  // the two device columns change places.
  set_user_window(20.0f, 0.0f, 0.0f, 1.2f);
  to_device(20.0f, 0.0f, ix, iy);
  EXPECT_EQ(ix, 102);
  to_device(0.0f, 0.0f, ix, iy);
  EXPECT_EQ(ix, 425);
}

TEST(UserWindow, SwitchingModesConvertsTheCurrentPosition) {
  FreshRun run;
  ensure_graphics();
  set_frame_area(30.0f, 125.0f, 13.0f, 90.0f);
  set_user_window(0.0f, 20.0f, 0.0f, 1.2f);
  // The point is the middle of both ranges, so in page units it is the middle of the frame: 30 +
  // 95 / 2 = 77.5 and 13 + 77 / 2 = 51.5. Switching units must rewrite the stored position, or the
  // next relative step would start from the wrong place.
  move_to(10.0f, 0.6f);
  use_page_units();
  EXPECT_EQ(graphics_state().coordinate_mode, 1);
  EXPECT_NEAR(plot_window().current_x, 77.5f, 1e-4f);
  EXPECT_NEAR(plot_window().current_y, 51.5f, 1e-4f);
  use_page_units();  // already in page units: no second conversion
  EXPECT_NEAR(plot_window().current_x, 77.5f, 1e-4f);
  use_user_units();
  EXPECT_NEAR(plot_window().current_x, 10.0f, 1e-4f);
  EXPECT_NEAR(plot_window().current_y, 0.6f, 1e-5f);
}

TEST(FrameArea, ScreenClipsToTheGraphFrame) {
  FreshRun run;
  ensure_graphics();
  set_frame_area(30.0f, 125.0f, 13.0f, 90.0f);
  EXPECT_EQ(device_rects().clip_rect, (std::array<int32_t, 4>{102, 425, 44, 306}));
  // The stroke starts left of the frame and ends right of it, so both ends have to be cut. Device
  // columns 102 to 425 are pixels 103 to 426, edges included, which makes 324 lit pixels.
  move_to(0.0f, 50.0f);
  draw_to(140.0f, 50.0f);
  int y = 39 + 170;
  EXPECT_EQ(pixel_at(run.machine, 102, y), 0);
  EXPECT_EQ(pixel_at(run.machine, 103, y), 15);
  EXPECT_EQ(pixel_at(run.machine, 426, y), 15);
  EXPECT_EQ(pixel_at(run.machine, 427, y), 0);
  EXPECT_EQ(count_pixels(run.machine, 15, 1, 486, y, y), 426 - 103 + 1);
}

// The window is sent in plotter units as left, bottom, right, top: 30, 13, 125 and 90 times 72.
// That order differs from set_frame_area, which takes both x values first.
TEST(FrameArea, PlotterGetsTheInputWindowOfTheFrame) {
  PlotterCapture cap;
  cap.open_plotter();
  set_frame_area(30.0f, 125.0f, 13.0f, 90.0f);
  EXPECT_EQ(cap.lines, (Lines{"IW  2160   936  9000  6480;"}));
  EXPECT_EQ(graphics_state().clipping, 1);
}

TEST(Clipping, OffTwiceSendsOneWindowAndOnRestoresTheFrame) {
  PlotterCapture cap;
  cap.open_plotter();
  set_frame_area(30.0f, 125.0f, 13.0f, 90.0f);
  // Forgets the window line that set_frame_area has just sent, so the list holds nothing but what
  // the clip calls add.
  cap.lines.clear();
  clip_off();
  clip_off();
  EXPECT_EQ(cap.lines, (Lines{"IW     0     0 10000  7200;"}));
  clip_on();
  // Clipping is already on here, so the repeated call must not add a third line.
  clip_on();
  EXPECT_EQ(cap.lines, (Lines{"IW     0     0 10000  7200;", "IW  2160   936  9000  6480;"}));
}

TEST(Clipping, ScreenOpenedAreaAndThePixelPenComesBack) {
  FreshRun run;
  ensure_graphics();
  set_frame_area(30.0f, 125.0f, 13.0f, 90.0f);
  move_to(10.0f, 10.0f);  // outside the frame: (34, 34) in device units
  clip_off();
  int px = 0, py = 0;
  get_pixel_position(px, py);
  // Opening the clip area must leave the pixel pen where the move put it: 34 + 1 = 35 and 34 + 39
  // = 73. Otherwise the next draw would start from another point.
  EXPECT_EQ(px, 35);
  EXPECT_EQ(py, 73);
  draw_to(10.0f, 20.0f);  // now drawn although outside the frame
  EXPECT_EQ(pixel_at(run.machine, 35, 80), 15);
  clip_on();
  // Page x = 5 is pixel column 18, well left of the frame's first column 103, so the stroke leaves
  // nothing once clipping is back.
  move_to(5.0f, 10.0f);
  draw_to(5.0f, 20.0f);
  EXPECT_EQ(pixel_at(run.machine, 18, 80), 0);
}

// The plotter keeps the remainder, not the number asked for: 13 leaves 1, and 6 leaves 0, which
// puts the pen away just as pen 0 does.
TEST(Pens, PlotterPenIsTheRemainderBySixAndPenZeroPutsItAway) {
  struct Case {
    int pen;
    const char* line;
    int kept;
  };
  for (Case c : {Case{6, "SP     0;", 0}, Case{7, "SP     1;", 1}, Case{0, "SP     0;", 0},
                 Case{5, "SP     5;", 5}, Case{13, "SP     1;", 1}}) {
    // A new capture for each case keeps the list down to the one line that the case sends.
    PlotterCapture cap;
    cap.open_plotter();
    select_pen(c.pen);
    EXPECT_EQ(cap.lines, (Lines{c.line})) << c.pen;
    EXPECT_EQ(pen_state().pen_number, c.kept) << c.pen;
  }
}

// The screen keeps the pen number as given, without the plotter's remainder, and takes its colour
// from the number. Pens 7 and 8 draw in 15 like pen 1, and pen 0 draws in 0, so its stroke leaves
// the pixel dark.
TEST(Pens, ScreenColoursByPen) {
  const int colours[] = {0, 15, 2, 4, 5, 6, 1, 15, 15};
  for (int pen = 0; pen <= 8; ++pen) {
    FreshRun run;
    ensure_graphics();
    select_pen(pen);
    EXPECT_EQ(pen_state().pen_number, pen);
    EXPECT_EQ(pen_state().screen_colour, colours[pen]) << pen;
    move_to(50.0f, 50.0f);
    draw_to(60.0f, 50.0f);
    EXPECT_EQ(pixel_at(run.machine, 1 + 170, 39 + 170), colours[pen]) << pen;
  }
}

// One call sets the plotter's LT line and the screen's style together, whichever device is open. A
// negative type acts as its absolute value and is stored that way, so -3 is kept as 3. Types 0 and
// 7 end up with the plain LT line and style 10, the same as type 1.
TEST(LineTypes, PlotterLinesAndScreenStyles) {
  struct Case {
    int type;
    const char* line;
    int style;
  };
  for (Case c : {Case{1, "LT;", 10}, Case{2, "LT     1   .30;", 3}, Case{3, "LT     3   .80;", 5},
                 Case{-3, "LT     3   .80;", 5}, Case{4, "LT     4  1.50;", 7}, Case{5, "LT     6  1.80;", 9},
                 Case{6, "LT;", 0}, Case{7, "LT;", 10}, Case{0, "LT;", 10}}) {
    PlotterCapture cap;
    cap.open_plotter();
    set_line_type(c.type);
    EXPECT_EQ(cap.lines, (Lines{c.line})) << c.type;
    EXPECT_EQ(pen_state().line_type, c.type < 0 ? -c.type : c.type);
    EXPECT_EQ(pen_state().screen_line_style, c.style) << c.type;
  }
}

TEST(LineTypes, ScreenDrawsTheDashPatternOfTheLineType) {
  FreshRun run;
  ensure_graphics();
  set_line_type(-3);  // FCFCh: six on, two off
  move_to(0.0f, 50.0f);
  draw_to(10.0f, 50.0f);
  std::string seen;
  for (int x = 1; x <= 16; ++x) seen += pixel_at(run.machine, x, 209) ? '1' : '0';
  EXPECT_EQ(seen, "1111110011111100");
}

TEST(Moves, PlotterMoveAndDrawLines) {
  PlotterCapture cap;
  cap.open_plotter();
  move_to(0.0f, 0.0f);
  draw_to(125.0f, 13.0f);
  // A relative step starts from the stored page position: 125 - 95 = 30, sent as 2160. The draw
  // that follows adds 77 to 13 and reaches 90, sent as 6480.
  move_by(-95.0f, 0.0f);
  draw_by(0.0f, 77.0f);
  pen_up();
  EXPECT_EQ(cap.lines,
            (Lines{"PU     0     0;", "PD  9000   936;", "PU  2160   936;", "PD  2160  6480;", "PU;"}));
  EXPECT_EQ(pen_state().pen_down, 0);
  // Once a line has gone out, the command buffer is back to 50 blanks, so nothing of it can run
  // into the next command.
  EXPECT_EQ(plotter_port().command_line, std::string(50, ' '));
}

// A draw leaves pen_down at 1, while a move or pen_up() sets it to 0. Both kinds of relative step
// advance the position, here 1 + 1 + 1 = 3.
TEST(Moves, PenStateFollowsMovesAndLines) {
  FreshRun run;
  ensure_graphics();
  draw_to(1.0f, 1.0f);
  EXPECT_EQ(pen_state().pen_down, 1);
  move_by(1.0f, 0.0f);
  EXPECT_EQ(pen_state().pen_down, 0);
  draw_by(1.0f, 0.0f);
  EXPECT_EQ(pen_state().pen_down, 1);
  pen_up();
  EXPECT_EQ(pen_state().pen_down, 0);
  EXPECT_FLOAT_EQ(plot_window().current_x, 3.0f);
}

TEST(Moves, AxisParallelRelativeStepsKeepThePixelPensColumnOrLineOnTheScreen) {
  FreshRun run;
  ensure_graphics();
  move_to(50.0f, 50.0f);  // device (170, 170)
  move_pixel(175, 212);   // the pixel pen stands a little off that point
  // The two axes have different sources. The column is the pixel pen's own 175, not the 171 that
  // page x = 50 would give, but the target line comes from the page position: 55 x 3.4 + 39 = 226,
  // not 212 + 17 = 229.
  draw_by(0.0f, 5.0f);    // vertical: stays in column 175 up to line NINT(55 x 3.4) + 39
  int px = 0, py = 0;
  get_pixel_position(px, py);
  EXPECT_EQ(px, 175);
  EXPECT_EQ(py, 226);
  EXPECT_EQ(count_pixels(run.machine, 15, 175, 175, 212, 226), 15);
  draw_by(5.0f, 0.0f);  // horizontal: stays on line 226
  get_pixel_position(px, py);
  EXPECT_EQ(px, 188);
  EXPECT_EQ(py, 226);
  move_by(1.0f, 1.0f);  // an oblique step is rounded as an absolute one
  get_pixel_position(px, py);
  // Once both axes change, the pixel pen's offset is dropped: 56 x 3.4 = 190.4 rounds to 190,
  // giving pixel (191, 229).
  EXPECT_EQ(px, 1 + nint(56.0f * 3.4f));
  EXPECT_EQ(py, 39 + nint(56.0f * 3.4f));
}

TEST(Moves, PlotterRelativeStepsAreRoundedLikeAbsoluteOnes) {
  PlotterCapture cap;
  cap.open_plotter();
  // The sum is rounded, not the step. The last draw moves 0.006 x 72 = 0.43 units, which alone
  // would round to nothing, but 10.010 x 72 = 720.72 becomes 721. Rounding the steps one by one
  // would let small ones get lost.
  move_to(10.004f, 10.0f);
  move_by(0.0f, 0.006f);
  draw_by(0.006f, 0.0f);
  EXPECT_EQ(cap.lines, (Lines{"PU   720   720;", "PU   720   720;", "PD   721   720;"}));
}

// The first call of a run spends itself on the set-up: the output device is the screen (1)
// although a plotter was asked for, and no line is sent.
TEST(OutputDevice, OpeningAPlotterBeforeSetUpOnlySetsTheScreenUp) {
  PlotterCapture cap;
  open_output(kOutputSerialPlotter);
  EXPECT_EQ(graphics_state().output_device, 1);
  EXPECT_TRUE(cap.lines.empty());
  EXPECT_FLOAT_EQ(pen_state().char_size, 3.0f);
}

TEST(OutputDevice, PlotterStartLinesForA4AndA3) {
  struct Case {
    int width, height;
    const char* window;
  };
  for (Case c : {Case{10000, 7200, "IW     0     0 10000  7200;"},
                 Case{14142, 10182, "IW     0     0 14142 10182;"}}) {
    PlotterCapture cap;
    // The set-up has to come first, since open_output() would otherwise stop at the screen. The
    // paper size is changed between the two calls because opening the plotter reads it for the
    // window line, the clip area and the aspect ratio.
    ensure_graphics();
    device_extents().plotter_width = c.width;
    device_extents().plotter_height = c.height;
    open_output(kOutputParallelPlotter);
    EXPECT_EQ(cap.lines, (Lines{"IN VS10 SP1 LT;", c.window}));
    EXPECT_EQ(device_rects().clip_rect, (std::array<int32_t, 4>{0, c.width, 0, c.height}));
    EXPECT_FLOAT_EQ(graphics_state().aspect_ratio,
                    static_cast<float>(c.width) / static_cast<float>(c.height));
  }
}

TEST(OutputDevice, EveryPictureStartsFromTheDefaults) {
  PlotterCapture cap;
  ensure_graphics();
  // The calls down to move_to() shift the settings away from their defaults, so the checks after
  // open_output() show a real reset and not values that were never touched.
  set_frame_area(30.0f, 125.0f, 13.0f, 90.0f);
  set_user_window(0.0f, 20.0f, 0.0f, 1.2f);
  select_pen(3);
  set_line_type(4);
  set_char_size(2.0f);
  set_text_angle(90.0f);
  set_text_origin(9);
  move_to(5.0f, 0.5f);
  open_output(kOutputSerialPlotter);
  EXPECT_EQ(graphics_state().output_device, 2);
  EXPECT_EQ(graphics_state().coordinate_mode, 1);
  EXPECT_EQ(graphics_state().clipping, 1);
  EXPECT_EQ(pen_state().pen_number, 1);
  EXPECT_EQ(pen_state().screen_colour, 15);
  EXPECT_EQ(pen_state().line_type, 1);
  EXPECT_EQ(pen_state().screen_line_style, 10);
  EXPECT_FLOAT_EQ(pen_state().char_size, 3.0f);
  EXPECT_FLOAT_EQ(pen_state().text_angle, 0.0f);
  EXPECT_EQ(pen_state().text_origin, 2);
  EXPECT_FLOAT_EQ(plot_window().current_x, 0.0f);
  // After the reset the frame and the user window hold the same ranges, so user units and page
  // units coincide until a new frame or window is set.
  EXPECT_EQ(plot_window().frame_area, plot_window().user_window);

  open_output(kOutputScreen);
  EXPECT_EQ(cap.lines.size(), 2u);  // only the plotter's two start lines
  EXPECT_FLOAT_EQ(graphics_state().aspect_ratio, 485.0f / 340.0f);
  EXPECT_EQ(device_rects().clip_rect, (std::array<int32_t, 4>{0, 485, 0, 340}));
}

TEST(ScreenAreas, NewGraphClearsTheGraphAreaAndItsTextRows) {
  FreshRun run;
  ensure_graphics();
  set_frame_area(30.0f, 125.0f, 13.0f, 90.0f);
  move_to(0.0f, 0.0f);
  draw_to(100.0f, 100.0f);
  // Two texts on the same row show where the clearing ends: column 10 lies beside the graph and is
  // blanked, column 62 belongs to the side panel and stays.
  put_text(5, 10, "ABC", 7, 0);
  put_text(5, 62, "XYZ", 7, 0);
  new_graph();
  EXPECT_EQ(count_pixels(run.machine, 15, 1, 486, 39, 379), 0);
  // Unlike open_output(), which leaves clipping at 1, new_graph() leaves it off with the clip area
  // opened to the full graph area.
  EXPECT_EQ(graphics_state().clipping, 0);
  EXPECT_EQ(device_rects().clip_rect, (std::array<int32_t, 4>{0, 485, 0, 340}));
  EXPECT_EQ(screen_row(run.machine, 5).substr(0, 20), std::string(20, ' '));
  EXPECT_EQ(screen_row(run.machine, 5).substr(61, 3), "XYZ");
  // The dividers beside the graph area stay.
  EXPECT_GT(count_pixels(run.machine, 15, 487, 487, 39, 379), 0);
}

TEST(ScreenAreas, NewGraphDoesNothingOnAPlotter) {
  PlotterCapture cap;
  cap.open_plotter();
  new_graph();
  EXPECT_TRUE(cap.lines.empty());
  EXPECT_EQ(graphics_state().clipping, 1);
}

TEST(ScreenAreas, SidePanelClearedOnBothPagesAndThePenComesBack) {
  FreshRun run;
  ensure_graphics();
  for (int page : {1, 2}) {
    set_graphics_page(page, 1);
    // The panel starts at column 489, beyond the graph area's last column 486, so the clip window
    // is widened to the whole screen before the fill.
    set_clip_window(0, 639, 0, 399);
    set_draw_colour(4);
    fill_rectangle(489, 636, 39, 379);
  }
  set_graphics_page(1, 1);
  put_text(5, 62, "MENU", 7, 0);
  // Sets the pen position that has to survive the clearing: 20 x 3.4 + 1 = 69 and 30 x 3.4 + 39 =
  // 141.
  move_to(20.0f, 30.0f);
  clear_side_panel();
  for (int page : {0, 1}) {
    int lit = 0;
    // The machine numbers pages from 0 and lines from the top, while the drawing calls number
    // pages from 1 and lines from the bottom, hence 399 - y.
    for (int y = 39; y <= 379; ++y)
      for (int x = 489; x <= 636; ++x) lit += run.machine.graphics.pixel(page, x, 399 - y) != 0;
    EXPECT_EQ(lit, 0) << page;
  }
  EXPECT_EQ(screen_row(run.machine, 5).substr(61, 18), std::string(18, ' '));
  EXPECT_EQ(run.machine.graphics.display_page, 0);
  int px = 0, py = 0;
  get_pixel_position(px, py);
  EXPECT_EQ(px, 69);
  EXPECT_EQ(py, 141);
}
