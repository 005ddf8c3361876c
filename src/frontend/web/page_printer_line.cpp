#include "frontend/web/page_printer_line.h"

#include "frontend/web/page_bridge.h"

namespace web_frontend {

namespace {

class PagePrinterLine final : public machine::PrinterLine {
 public:
  explicit PagePrinterLine(std::string prefix) : prefix_(std::move(prefix)) {}

  bool deliver(machine::PrinterJobKind kind, const std::string& bytes, std::string& saved_as,
               std::string& error) override {
    saved_as = offer_printer_job(kind == machine::PrinterJobKind::plot, bytes, prefix_);
    if (saved_as.empty()) {
      error = "printer port: the page could not offer the job for download";
      return false;
    }
    saved_as += " (download it beside the screen)";
    return true;
  }

 private:
  std::string prefix_;
};

}  // namespace

std::unique_ptr<machine::PrinterLine> make_page_printer_line(const std::string& prefix) {
  return std::make_unique<PagePrinterLine>(prefix);
}

}  // namespace web_frontend
