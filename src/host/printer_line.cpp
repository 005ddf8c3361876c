#include "host/printer_line.h"

namespace machine {

std::unique_ptr<PrinterLine> make_printer_line(const std::string& target) {
  if (!target.empty() && target[0] == '|') return make_command_printer_line(target.substr(1));
  return make_file_printer_line(target);
}

}  // namespace machine
