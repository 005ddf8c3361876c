#include "frontend/sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "frontend/live/key_input.h"
#include "frontend/live/live_clock.h"
#include "frontend/sdl/beeper.h"
#include "frontend/sdl/key_map.h"
#include "frontend/sdl/quiet_stderr.h"
#include "frontend/sdl/window_scale.h"
#include "host/stderr_lines.h"
#include "machine/machine.h"
#include "machine/render.h"
#include "machine/tone_rule.h"

namespace sdl_frontend {

using machine::Machine;

// The key map is written against SDL's numbers without including SDL; keep them honest.
static_assert(sdlk::kBackspace == SDLK_BACKSPACE && sdlk::kTab == SDLK_TAB && sdlk::kReturn == SDLK_RETURN);
static_assert(sdlk::kEscape == SDLK_ESCAPE && sdlk::kDelete == SDLK_DELETE);
static_assert(sdlk::kA == SDLK_a && sdlk::kZ == SDLK_z);
static_assert(sdlk::kF1 == SDLK_F1 && sdlk::kF10 == SDLK_F10 && sdlk::kF11 == SDLK_F11 &&
              sdlk::kF12 == SDLK_F12);
static_assert(sdlk::kPrintScreen == SDLK_PRINTSCREEN && sdlk::kPause == SDLK_PAUSE);
static_assert(sdlk::kInsert == SDLK_INSERT && sdlk::kHome == SDLK_HOME && sdlk::kEnd == SDLK_END);
static_assert(sdlk::kPageUp == SDLK_PAGEUP && sdlk::kPageDown == SDLK_PAGEDOWN);
static_assert(sdlk::kUp == SDLK_UP && sdlk::kDown == SDLK_DOWN && sdlk::kLeft == SDLK_LEFT &&
              sdlk::kRight == SDLK_RIGHT);
static_assert(sdlk::kKpEnter == SDLK_KP_ENTER && sdlk::kKp1 == SDLK_KP_1 && sdlk::kKp2 == SDLK_KP_2 &&
              sdlk::kKp3 == SDLK_KP_3 && sdlk::kKp4 == SDLK_KP_4 && sdlk::kKp6 == SDLK_KP_6 &&
              sdlk::kKp7 == SDLK_KP_7 && sdlk::kKp8 == SDLK_KP_8 && sdlk::kKp9 == SDLK_KP_9 &&
              sdlk::kKp0 == SDLK_KP_0 && sdlk::kKpPeriod == SDLK_KP_PERIOD);
static_assert(sdlk::kHelp == SDLK_HELP && sdlk::kLCtrl == SDLK_LCTRL && sdlk::kRCtrl == SDLK_RCTRL &&
              sdlk::kLShift == SDLK_LSHIFT && sdlk::kRShift == SDLK_RSHIFT);

namespace {

constexpr auto kInputSliceMs = static_cast<uint32_t>(live::kInputSliceMs);
constexpr auto kFrameMs = static_cast<uint64_t>(live::kFrameMs);

uint64_t wall_ms() {
  return SDL_GetTicks64();
}

}  // namespace

SdlHost::SdlHost(int scale, const std::string& title) : title_(title) {
  // A teaching program sits idle on a menu for long stretches: let the screen saver work.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // The program's own signal handlers stay (they put the ttys back); SDL would turn SIGINT and
  // SIGTERM into a quit event.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  bool started;
  {
    QuietStderr quiet;  // the display libraries' own complaints (one line of ours follows)
    started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  }
  if (!started) throw std::runtime_error(std::string("cannot start the window system: ") + SDL_GetError());
  // Without a display SDL falls back to drivers that show nothing: the program would wait
  // for keys nobody can give. Only an explicit choice of such a driver is taken.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
    SDL_Quit();
    throw std::runtime_error("no display to open the window on");
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  scale_ = std::clamp(scale, 1, kMaxScale);
  SDL_Rect usable{};
  if (scale == kScaleToFit) {
    scale_ = SDL_GetDisplayUsableBounds(0, &usable) == 0 ? scale_to_fit(usable.w, usable.h) : 1;
  }
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             machine::kScreenWidth * scale_, machine::kScreenHeight * scale_,
                             SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
  if (window_) {
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (renderer_)
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 machine::kScreenWidth, machine::kScreenHeight);
  if (!texture_) {
    const std::string why = SDL_GetError();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
    throw std::runtime_error("cannot open the window: " + why);
  }
  // However the window is sized, the picture is drawn at the largest whole scale that fits and
  // centred on black: never stretched by a fraction, never blurred.
  SDL_RenderSetLogicalSize(renderer_, machine::kScreenWidth, machine::kScreenHeight);
  SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
  SDL_SetWindowMinimumSize(window_, machine::kScreenWidth, machine::kScreenHeight);
  if (scale == kScaleToFit) fit_with_frame(usable);
  SDL_StartTextInput();
  beeper_ = std::make_unique<Beeper>();
  clock_ = live::LiveClock(static_cast<double>(wall_ms()));
}

SdlHost::~SdlHost() {
  beeper_.reset();
  SDL_StopTextInput();
  SDL_DestroyTexture(texture_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

void SdlHost::fit_with_frame(const SDL_Rect& usable) {
  // The window manager's frame is known only once the window is up (and not at all without a
  // window manager): a window whose frame would leave the usable area goes down a scale.
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) return;
  const int fitting = scale_to_fit(usable.w - left - right, usable.h - top - bottom);
  if (fitting >= scale_) return;
  scale_ = fitting;
  SDL_SetWindowSize(window_, machine::kScreenWidth * scale_, machine::kScreenHeight * scale_);
  SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

std::string SdlHost::sound_missing_reason() const {
  return beeper_->has_sound() ? std::string() : beeper_->silence_reason();
}

void SdlHost::update_title(const Machine& m) {
  std::string text;
  if (title_.due(m, static_cast<double>(wall_ms()), text)) SDL_SetWindowTitle(window_, text.c_str());
}

std::string SdlHost::title_bar() const {
  return SDL_GetWindowTitle(window_);
}

void SdlHost::present(const Machine& m) {
  update_title(m);
  const uint64_t now = wall_ms();
  std::vector<uint32_t> pixels = machine::render_screen(m, live::blink_visible(static_cast<double>(now)),
                                                        machine::CursorDrawing::kDrawn);
  last_present_ms_ = now;
  // Drawing the window costs far more than composing the picture: only a change is shown.
  if (!window_stale_ && pixels == shown_) return;
  SDL_UpdateTexture(texture_, nullptr, pixels.data(),
                    machine::kScreenWidth * static_cast<int>(sizeof(uint32_t)));
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
  shown_ = std::move(pixels);
  window_stale_ = false;
}

bool SdlHost::present_if_due(const Machine& m) {
  if (!window_stale_ && wall_ms() - last_present_ms_ < kFrameMs) return false;
  present(m);
  return true;
}

void SdlHost::sync_clock(Machine& m) {
  clock_.catch_up(m, static_cast<double>(wall_ms()));
}

void SdlHost::check_quit() {
  SDL_PumpEvents();
  if (SDL_HasEvent(SDL_QUIT)) throw machine::RunEnded{0};
}

// Returns true when something went down (a key, a button, typed text): the system must look
// before the next event is taken.
bool SdlHost::handle(Machine& m, const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      throw machine::RunEnded{0};
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) throw machine::RunEnded{0};
      // Keys let go in another window never come back up here.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) live::release_everything(m);
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        window_stale_ = true;
      // The pointer stays where it is while the window moves, changes size or scale, or the
      // pointer crosses its edge: where it lands on the picture then is no motion of the mouse.
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_ENTER:
        case SDL_WINDOWEVENT_LEAVE:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
          pointer_.forget();
          break;
        default:
          break;
      }
      return false;
    case SDL_KEYDOWN: {
      const SDL_Keysym& k = e.key.keysym;
      if (is_full_screen_key(k.sym, (k.mod & KMOD_ALT) != 0)) {
        if (!e.key.repeat) toggle_full_screen();
        return false;
      }
      if (auto key = live::special_key(k.sym, (k.mod & KMOD_NUM) != 0)) {
        m.keyboard.press(key->scan, key->code);
        return true;
      }
      if ((k.mod & KMOD_CTRL) && !(k.mod & KMOD_ALT)) {
        if (auto key = live::control_key(k.sym)) {
          m.keyboard.press(key->scan, key->code);
          return true;
        }
      }
      return false;
    }
    case SDL_KEYUP: {
      const SDL_Keysym& k = e.key.keysym;
      if (auto key = live::special_key(k.sym, (k.mod & KMOD_NUM) != 0)) m.keyboard.release(key->scan);
      if (auto key = live::control_key(k.sym)) m.keyboard.release(key->scan);
      return false;
    }
    case SDL_TEXTINPUT:
      // CTRL with a letter is a control code, handled as its key went down.
      if ((SDL_GetModState() & KMOD_CTRL) && !(SDL_GetModState() & KMOD_ALT)) return false;
      live::type_text(m, e.text.text);
      return true;
    case SDL_MOUSEMOTION: {
      // The renderer's logical size has already turned window dots into machine dots. Only the
      // pointer's own motion over the picture counts, not SDL's relative motion, which also
      // follows the window moving or being resized under it.
      const auto [dx, dy] = pointer_.moved_to(e.motion.x, e.motion.y);
      if (dx != 0 || dy != 0) m.mouse.move_by(dx, dy);
      return false;
    }
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT) m.mouse.left = true;
      if (e.button.button == SDL_BUTTON_RIGHT) m.mouse.right = true;
      return e.button.button == SDL_BUTTON_LEFT || e.button.button == SDL_BUTTON_RIGHT;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT) m.mouse.left = false;
      if (e.button.button == SDL_BUTTON_RIGHT) m.mouse.right = false;
      return false;
    default:
      return false;
  }
}

void SdlHost::toggle_full_screen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  window_stale_ = true;
  pointer_.forget();
}

void SdlHost::pump(Machine& m) {
  SDL_Event e;
  while (!unseen_press_ && SDL_PollEvent(&e))
    if (handle(m, e)) unseen_press_ = true;
}

void SdlHost::wait_for_input(Machine& m) {
  unseen_press_ = false;
  sync_clock(m);
  const bool presented = present_if_due(m);
  SDL_Event e;
  if (SDL_PollEvent(&e)) {
    unseen_press_ = handle(m, e);
  } else {
    // A picture held back by the frame limit is due soon: wake for it, else after a slice.
    const uint64_t since = wall_ms() - last_present_ms_;
    const uint32_t slice =
        presented || since >= kFrameMs ? kInputSliceMs : static_cast<uint32_t>(kFrameMs - since);
    if (SDL_WaitEventTimeout(&e, static_cast<int>(slice))) unseen_press_ = handle(m, e);
  }
  pump(m);
  sync_clock(m);
}

void SdlHost::poll_input(Machine& m) {
  unseen_press_ = false;
  sync_clock(m);
  pump(m);
  present_if_due(m);
}

void SdlHost::wait_wall_clock(Machine& m, int ms) {
  const uint64_t end = wall_ms() + static_cast<uint64_t>(std::max(ms, 0));
  for (;;) {
    present_if_due(m);
    const uint64_t now = wall_ms();
    if (now >= end) break;
    const int slice = static_cast<int>(std::min<uint64_t>(end - now, kFrameMs));
    if (unseen_press_) {
      // The system has not seen the last key yet; only a close is taken meanwhile.
      SDL_Delay(static_cast<uint32_t>(slice));
      check_quit();
      continue;
    }
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, slice)) {
      if (handle(m, e)) unseen_press_ = true;
      pump(m);
    }
  }
}

void SdlHost::sleep(Machine& m, int ms) {
  sync_clock(m);
  const int wait = std::max(ms, 0);
  wait_wall_clock(m, wait);
  // The machine clock moves by exactly the time asked; overshoot is counted at the next wait.
  clock_.pass(m, wait);
}

void SdlHost::tone(Machine& m, int ms) {
  sync_clock(m);
  const machine::TonePlan plan = machine::tone_plan(ms);
  beeper_->start(plan.sound_ms);
  if (plan.click) return;
  wait_wall_clock(m, plan.wait_ms);
  beeper_->stop();
  clock_.pass(m, plan.wait_ms);
}

}  // namespace sdl_frontend

namespace sdl_frontend {

void SdlHost::wait_real_time(Machine& m, int ms) {
  unseen_press_ = false;  // the waiting system looks at the keyboard after every slice
  sync_clock(m);
  wait_wall_clock(m, ms);
  sync_clock(m);
}

void SdlHost::notice(Machine& m, const std::string& text) {
  host::report_lines(text);
  title_.set_notice(text);
  update_title(m);
}

}  // namespace sdl_frontend
