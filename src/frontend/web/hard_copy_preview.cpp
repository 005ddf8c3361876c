#include "frontend/web/hard_copy_preview.h"

#include "frontend/web/page_bridge.h"
#include "printout/printout.h"

namespace web_frontend {

void preview_hard_copy(const std::string& bytes) {
  printout::Printout printed;
  std::string error;
  if (!printout::decode_printout(bytes, printed, error)) {
    show_hard_copy_unread(error);
    return;
  }
  const printout::Page& first = printed.pages.front();
  show_hard_copy_page(first.family, first.width, first.height, printout::page_dots(first),
                      printed.pages.size() + printed.pages_left_out);
}

}  // namespace web_frontend
