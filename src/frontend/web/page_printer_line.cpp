#include "frontend/web/page_printer_line.h"

#include "frontend/web/hard_copy_preview.h"
#include "frontend/web/page_bridge.h"

namespace web_frontend {

namespace {

class PagePrinterLine final : public host::PrinterLine {
 public:
  explicit PagePrinterLine(std::string prefix) : prefix_(std::move(prefix)) {}

  host::PrinterDelivery deliver(host::PrinterJobKind kind, const std::string& bytes) override {
    const bool plot = kind == host::PrinterJobKind::plot;
    const std::string offered = offer_printer_job(plot, bytes, prefix_);
    if (offered.empty())
      return host::PrinterDelivery::failure("printer port: the page could not offer the job for download");
    if (!plot) preview_hard_copy(bytes);
    return host::PrinterDelivery::saved(offered + " (download it beside the screen)");
  }

 private:
  std::string prefix_;
};

}  // namespace

std::unique_ptr<host::PrinterLine> make_page_printer_line(const std::string& prefix) {
  return std::make_unique<PagePrinterLine>(prefix);
}

}  // namespace web_frontend
