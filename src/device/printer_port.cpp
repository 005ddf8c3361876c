#include "device/printer_port.h"

#include <string>

#include "device/device_texts.h"
#include "device/machine_access.h"
#include "device/screen_geometry.h"
#include "device/sjis.h"
#include "device/text_screen.h"
#include "device/timer.h"

namespace device {

namespace {

// Once per job: the person at the machine hears the error tone and sees the message row; the
// reason, naming the target, goes to the host.
void report(const machine::PrinterJobResult& result) {
  machine::Machine& m = device::the_machine();
  if (!result.notice.empty()) m.notice(result.notice);
  if (result.ok) return;
  const std::string message = edition_sjis(texts::kPrinterFailed);
  int row = 0, column = 0;
  get_cursor(row, column);
  put_text(kMessageRow, kMessageColumn, message, kColourRed, kEffectNone);
  set_cursor(row, column);
  beep(kErrorToneMs);
}

constexpr uint8_t kEscCode = 0x1B;

// While a job waits on its target: the picture stays live and input is gathered, as during a
// serial transfer; ESC gives the job up (the keys typed meanwhile are dropped with it).
[[nodiscard]] bool wait_or_escape(int ms) {
  machine::Machine& m = device::the_machine();
  m.wait_real_time(ms);
  auto& buffer = m.keyboard.buffer;
  for (const auto& e : buffer) {
    if (e.code == kEscCode) {
      buffer.clear();
      return true;
    }
  }
  return false;
}

}  // namespace

void printer_start_job(printer_job_kind kind) {
  report(device::the_machine().printer.start_job(
      kind == printer_job_kind::plot ? host::PrinterJobKind::plot : host::PrinterJobKind::hard_copy,
      wait_or_escape));
}

void printer_send_byte(uint8_t byte) {
  machine::Machine& m = device::the_machine();
  m.printer_output += static_cast<char>(byte);
  m.printer.send(byte);
}

void printer_end_job() {
  report(device::the_machine().printer.end_job(wait_or_escape));
}

}  // namespace device
