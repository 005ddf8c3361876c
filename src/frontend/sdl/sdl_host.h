// The window front end: the machine's screen in an SDL2 window, its keyboard, mouse and buzzer on
// the PC's, and time on the wall clock. A tone of 1.5 s lasts 1.5 s; the window stays live.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frontend/live/live_clock.h"
#include "frontend/live/pointer_motion.h"
#include "frontend/live/status_title.h"
#include "machine/host.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
union SDL_Event;

namespace sdl_frontend {

class Beeper;

class SdlHost : public machine::Host {
 public:
  // Opens a resizable window of 640 x 400 dots at the integer scale (1 to 8, others are clamped;
  // kScaleToFit: the largest that fits the display's usable area). Throws std::runtime_error
  // when there is no display to open it on.
  explicit SdlHost(int scale = 0, const std::string& title = "MTFSIMUL");
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  // Empty when the buzzer sounds; else why it is silent.
  [[nodiscard]] std::string sound_missing_reason() const;

  // Closing the window ends the run from inside any of these: machine::RunEnded{0}.
  void wait_for_input(machine::Machine& m) override;
  void poll_input(machine::Machine& m) override;
  void sleep(machine::Machine& m, int ms) override;
  void tone(machine::Machine& m, int ms) override;
  // Wall time passes with the window live; keys typed meanwhile reach the keyboard buffer.
  void wait_real_time(machine::Machine& m, int ms) override;
  // Standard error and the title bar (before the program's own title). During a plot the title
  // bar shows the bytes sent so far instead.
  void notice(machine::Machine& m, const std::string& text) override;

  // The window's title now.
  [[nodiscard]] std::string title_bar() const;

 private:
  void present(const machine::Machine& m);
  // Presents when the frame limit allows; true when it did.
  bool present_if_due(const machine::Machine& m);
  void sync_clock(machine::Machine& m);
  void wait_wall_clock(machine::Machine& m, int ms);
  void pump(machine::Machine& m);
  [[nodiscard]] bool handle(machine::Machine& m, const SDL_Event& e);
  void check_quit();
  void toggle_full_screen();
  void fit_with_frame(const SDL_Rect& usable);
  void update_title(const machine::Machine& m);

  int scale_ = 1;  // the window's scale when it opens
  live::StatusTitle title_;
  live::PointerMotion pointer_;  // where the pointer was last seen on the picture
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::unique_ptr<Beeper> beeper_;
  uint64_t last_present_ms_ = 0;
  std::vector<uint32_t> shown_;  // the picture in the window now
  bool window_stale_ = true;     // the window needs drawing whatever the picture
  live::LiveClock clock_;
  // A key or button went down and the system has not looked since: later events wait in SDL's
  // queue, so that a quick tap is never pressed and let go unseen.
  bool unseen_press_ = false;
};

}  // namespace sdl_frontend
