#include "frontend/live/status_title.h"

#include "machine/plot_progress.h"

namespace live {

std::string plot_progress_text(const machine::Machine& m) {
  if (!m.plot_progress.active) return {};
  const uint64_t sent = machine::plot_bytes_sent(m);
  const std::string port = m.plot_progress.channel == machine::kPlotOnPrinterPort
                               ? std::string("the printer port")
                               : "RS-232C channel " + std::to_string(m.plot_progress.channel);
  return "plot on " + port + ": " + std::to_string(sent) + (sent == 1 ? " byte" : " bytes") + " sent";
}

std::string StatusTitle::line(const machine::Machine& m) const {
  std::string before = plot_progress_text(m);
  if (before.empty()) before = notice_;
  return before.empty() ? program_title_ : before + "  |  " + program_title_;
}

bool StatusTitle::due(const machine::Machine& m, double now_ms, std::string& text) {
  std::string now = line(m);
  if (now == shown_) return false;
  const bool progress = m.plot_progress.active;
  // Only the count moved: wait for the next step of the title's pace.
  if (progress && shown_progress_ && now_ms - shown_at_ms_ < kTitleEveryMs) return false;
  shown_ = now;
  shown_progress_ = progress;
  shown_at_ms_ = now_ms;
  text = std::move(now);
  return true;
}

}  // namespace live
