// The window front end's host on SDL's dummy video driver, fed synthetic SDL events: the mouse
// moves the machine's mouse only by the pointer's own motion over the picture (a window moved or
// resized under a still pointer moves nothing), and the title bar shows a plot's bytes sent.
#include "frontend/sdl/sdl_host.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "graph/graphics_layer.h"
#include "graph/output_devices.h"
#include "graph/plotter_port.h"
#include "machine/machine.h"
#include "support/fresh_run.h"
#include "support/layers.h"

namespace {

class SdlHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The dummy driver, asked for by name, is the one the host takes without a display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
};

void push_motion(int x, int y, int xrel, int yrel) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.xrel = xrel;
  e.motion.yrel = yrel;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void push_window_event(Uint8 event, int data1 = 0, int data2 = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  e.window.data1 = data1;
  e.window.data2 = data2;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

TEST_F(SdlHostTest, OnlyThePointersOwnMotionOverThePictureMovesTheMouse) {
  FreshRun run;
  machine::Machine& m = run.machine;
  sdl_frontend::SdlHost host(1, "MTFSIMUL");
  m.set_host(&host);
  struct Step {
    const char* what;
    int window_event;  // 0: none before the motion
    int x, y, xrel, yrel;
    int mouse_x, mouse_y;  // the machine's mouse afterwards
  };
  const Step steps[] = {
      {"the pointer first seen", 0, 320, 200, 5, 5, 320, 200},
      {"moved up 12 dots", 0, 320, 188, 0, -12, 320, 188},
      {"window moved 100 dots left and up under it", SDL_WINDOWEVENT_MOVED, 420, 288, 100, 100, 320, 188},
      {"then moved down 12 dots", 0, 420, 300, 0, 12, 320, 200},
      {"window resized under it", SDL_WINDOWEVENT_SIZE_CHANGED, 210, 150, -210, -150, 320, 200},
      {"full screen and back (the pointer re-enters)", SDL_WINDOWEVENT_ENTER, 100, 100, -110, -50, 320, 200},
      {"moved left 3 and down 20", 0, 97, 120, -3, 20, 317, 220},
      {"in the letterbox beside the picture", 0, -8, 120, -105, 0, 317, 220},
      {"back on the picture", 0, 5, 110, 13, -10, 317, 220},
      {"up 30 dots", 0, 5, 80, 0, -30, 317, 190},
  };
  for (const Step& s : steps) {
    if (s.window_event != 0) push_window_event(static_cast<Uint8>(s.window_event), 10, 10);
    push_motion(s.x, s.y, s.xrel, s.yrel);
    host.poll_input(m);
    EXPECT_EQ(m.mouse.x, s.mouse_x) << s.what;
    EXPECT_EQ(m.mouse.y, s.mouse_y) << s.what;
  }
  m.set_host(&run.host);
}

TEST_F(SdlHostTest, TheTitleBarShowsThePlotsBytesSentThenTheProgramsTitleAgain) {
  FreshRun run;
  machine::Machine& m = run.machine;
  sdl_frontend::SdlHost host(1, "MTFSIMUL  [keys]");
  m.set_host(&host);
  open_output(kOutputScreen);
  host.poll_input(m);
  open_output(kOutputParallelPlotter);
  host.sleep(m, 20);  // a wait: the picture, and the title with it, is presented
  const std::string during = host.title_bar();
  EXPECT_EQ(during.rfind("plot on the printer port: ", 0), 0u) << during;
  EXPECT_NE(during.find(" bytes sent  |  MTFSIMUL  [keys]"), std::string::npos) << during;
  open_output(kOutputScreen);
  host.sleep(m, 20);
  EXPECT_EQ(host.title_bar(), "MTFSIMUL  [keys]");
  m.set_host(&run.host);
}

}  // namespace
