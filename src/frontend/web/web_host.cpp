#include "frontend/web/web_host.h"

#include <algorithm>
#include <cmath>

#include "frontend/live/key_input.h"
#include "frontend/live/pc_key_map.h"
#include "frontend/live/status_title.h"
#include "frontend/web/dom_key_codes.h"
#include "frontend/web/page_bridge.h"
#include "machine/machine.h"
#include "machine/render.h"
#include "machine/tone_rule.h"

namespace web_frontend {

using machine::Machine;

namespace {

using live::kBlinkHalfPeriodMs;
using live::kInputSliceMs;
constexpr double kFrameMs = live::kFrameMs;
constexpr double kYieldEveryMs = 30;  // longest stretch of computing without the page's turn

}  // namespace

WebHost::WebHost() : last_yield_ms_(page_now_ms()), clock_(page_now_ms()) {}

void WebHost::show_progress(const Machine& m) {
  std::string text = live::plot_progress_text(m);
  if (text == shown_progress_) return;
  const double now = page_now_ms();
  // Only the count moved: at the title's pace.
  if (!text.empty() && !shown_progress_.empty() && now - progress_shown_ms_ < live::kTitleEveryMs) return;
  show_plot_progress(text);
  shown_progress_ = std::move(text);
  progress_shown_ms_ = now;
}

void WebHost::present(const Machine& m) {
  show_progress(m);
  const double now = page_now_ms();
  const bool blink_visible = live::blink_visible(now);
  const std::vector<uint32_t> pixels =
      machine::render_screen(m, blink_visible, machine::CursorDrawing::kDrawn);
  last_present_ms_ = now;
  std::vector<uint8_t> rgba(pixels.size() * 4);
  for (size_t i = 0; i < pixels.size(); ++i) {
    rgba[i * 4] = static_cast<uint8_t>(pixels[i] >> 16);
    rgba[i * 4 + 1] = static_cast<uint8_t>(pixels[i] >> 8);
    rgba[i * 4 + 2] = static_cast<uint8_t>(pixels[i]);
    rgba[i * 4 + 3] = 0xFF;
  }
  // Drawing on the canvas costs more than composing: only a change goes to the page.
  if (rgba == shown_ && blink_visible == shown_blink_visible_) return;
  show_picture(rgba.data(), blink_visible);
  shown_ = std::move(rgba);
  shown_blink_visible_ = blink_visible;
}

bool WebHost::present_if_due(const Machine& m) {
  if (page_now_ms() - last_present_ms_ < kFrameMs) return false;
  present(m);
  return true;
}

void WebHost::sync_clock(Machine& m) {
  clock_.catch_up(m, page_now_ms());
}

// Returns true when something went down (a key, a button, typed text): the system must look
// before the next event is taken.
bool WebHost::handle(Machine& m, const PageEvent& e) {
  switch (e.kind) {
    case PageEventKind::kKeyDown: {
      const int key = sdl_key_for_dom_code(e.text);
      if (auto k = live::special_key(key, e.num_lock)) {
        m.keyboard.press(k->scan, k->code);
        return true;
      }
      if (e.ctrl && !e.alt) {
        if (auto k = live::control_key(key)) {
          m.keyboard.press(k->scan, k->code);
          return true;
        }
      }
      return false;
    }
    case PageEventKind::kKeyUp: {
      const int key = sdl_key_for_dom_code(e.text);
      if (auto k = live::special_key(key, e.num_lock)) m.keyboard.release(k->scan);
      if (auto k = live::control_key(key)) m.keyboard.release(k->scan);
      return false;
    }
    case PageEventKind::kText:
      return live::type_text(m, e.text);
    case PageEventKind::kMouseMove:
      m.mouse.move_by(e.dx, e.dy);
      return false;
    case PageEventKind::kButtonDown:
      if (e.button == kDomButtonLeft) m.mouse.left = true;
      if (e.button == kDomButtonRight) m.mouse.right = true;
      return e.button == kDomButtonLeft || e.button == kDomButtonRight;
    case PageEventKind::kButtonUp:
      if (e.button == kDomButtonLeft) m.mouse.left = false;
      if (e.button == kDomButtonRight) m.mouse.right = false;
      return false;
    case PageEventKind::kFocusLost:
      // Keys let go outside the page never come back up here.
      live::release_everything(m);
      return false;
    case PageEventKind::kNone:
      return false;
  }
  return false;
}

bool WebHost::pump(Machine& m) {
  PageEvent e;
  bool took = false;
  while (!unseen_press_ && next_page_event(e)) {
    took = true;
    if (handle(m, e)) unseen_press_ = true;
  }
  return took;
}

void WebHost::yield_if_due() {
  const double now = page_now_ms();
  if (now - last_yield_ms_ < kYieldEveryMs) return;
  wait_for_page(0);
  last_yield_ms_ = page_now_ms();
}

void WebHost::wait_for_input(Machine& m) {
  unseen_press_ = false;
  sync_clock(m);
  persist_files();
  // Any event (a release too) is news for the system: it looks before anything waits.
  if (!pump(m)) {
    present(m);
    report_idle();
    // Blinking goes on: the wait wakes for the next phase change or an event, whichever is first.
    const double now = page_now_ms();
    const double to_phase = kBlinkHalfPeriodMs - std::fmod(now, kBlinkHalfPeriodMs);
    wait_for_page(std::clamp(static_cast<int>(std::ceil(to_phase)), 1, kInputSliceMs));
    last_yield_ms_ = page_now_ms();
    pump(m);
  }
  sync_clock(m);
}

void WebHost::poll_input(Machine& m) {
  unseen_press_ = false;
  sync_clock(m);
  yield_if_due();
  pump(m);
  present_if_due(m);
}

void WebHost::wait_wall_clock(Machine& m, int ms) {
  const double end = page_now_ms() + std::max(ms, 0);
  for (;;) {
    present_if_due(m);
    const double now = page_now_ms();
    if (now >= end) break;
    wait_for_page(static_cast<int>(std::ceil(std::min(end - now, kFrameMs))));
    last_yield_ms_ = page_now_ms();
    // While the system has not seen the last key, later events wait.
    if (!unseen_press_) pump(m);
  }
}

void WebHost::sleep(Machine& m, int ms) {
  sync_clock(m);
  const int wait = std::max(ms, 0);
  wait_wall_clock(m, wait);
  // The machine clock moves by exactly the time asked; overshoot is counted at the next wait.
  clock_.pass(m, wait);
}

void WebHost::tone(Machine& m, int ms) {
  sync_clock(m);
  const machine::TonePlan plan = machine::tone_plan(ms);
  buzzer_start(plan.sound_ms);
  if (plan.click) return;
  wait_wall_clock(m, plan.wait_ms);
  buzzer_stop();
  clock_.pass(m, plan.wait_ms);
}

// Not on standard error, which the page logs as errors: a notice (a job saved, a line lost) is
// information for the person at the page, shown beside the screen and logged as such there.
void WebHost::notice(Machine&, const std::string& text) {
  show_notice(text);
}

}  // namespace web_frontend
