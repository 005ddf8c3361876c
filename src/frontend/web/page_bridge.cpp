#include "frontend/web/page_bridge.h"

#include <emscripten.h>

// Each call goes to Module.mtfPage, the object the page script sets up before the program runs.
// clang-format off
EM_JS(int, mtf_page_next_event, (int* fields, char* text, int text_capacity), {
  return Module.mtfPage.nextEvent(fields, text, text_capacity);
});
EM_JS(void, mtf_page_show_picture, (const uint8_t* rgba, int blink_visible), {
  Module.mtfPage.showPicture(rgba, blink_visible !== 0);
});
EM_JS(void, mtf_page_report_idle, (), {
  Module.mtfPage.reportIdle();
});
EM_JS(void, mtf_page_wait, (int ms), {
  return Asyncify.handleSleep(function(wakeUp) { Module.mtfPage.waitForEvent(ms, wakeUp); });
});
EM_JS(double, mtf_page_now, (), {
  return performance.now();
});
EM_JS(void, mtf_page_buzzer_start, (int ms), {
  Module.mtfPage.buzzerStart(ms);
});
EM_JS(void, mtf_page_buzzer_stop, (), {
  Module.mtfPage.buzzerStop();
});
EM_JS(void, mtf_page_persist, (), {
  Module.mtfPage.persistFiles();
});
EM_JS(void, mtf_page_program_ended, (int status), {
  Module.mtfPage.programEnded(status);
});
EM_JS(void, mtf_page_offer_printer_job,
      (int plot, const char* bytes, int size, const char* prefix, char* name, int name_capacity), {
  Module.mtfPage.offerPrinterJob(plot !== 0, bytes, size, UTF8ToString(prefix), name, name_capacity);
});
EM_JS(void, mtf_page_show_hard_copy_page,
      (int family, int width, int height, const uint8_t* dots, int page_count), {
  Module.mtfPage.showHardCopyPage(family, width, height, dots, page_count);
});
EM_JS(void, mtf_page_show_hard_copy_unread, (const char* reason), {
  Module.mtfPage.showHardCopyUnread(UTF8ToString(reason));
});
EM_JS(void, mtf_page_show_notice, (const char* text), {
  Module.mtfPage.showNotice(UTF8ToString(text));
});
EM_JS(void, mtf_page_show_plot_progress, (const char* text), {
  Module.mtfPage.showPlotProgress(UTF8ToString(text));
});
EM_JS(int, mtf_page_serial_chosen, (), {
  return Module.mtfPage.serial.chosen() ? 1 : 0;
});
EM_JS(int, mtf_page_serial_open, (int baud, int data_bits, int parity, int stop_bits, int hardware_flow), {
  return Asyncify.handleSleep(function(wakeUp) {
    Module.mtfPage.serial.open(baud, data_bits, String.fromCharCode(parity), stop_bits, hardware_flow !== 0)
      .then(function(opened) { wakeUp(opened ? 1 : 0); });
  });
});
EM_JS(void, mtf_page_serial_status, (int* fields), {
  Module.mtfPage.serial.status(fields);
});
EM_JS(void, mtf_page_serial_set_signals, (int dtr, int rts), {
  Module.mtfPage.serial.setSignals(dtr !== 0, rts < 0 ? null : rts !== 0);
});
EM_JS(void, mtf_page_serial_send, (int byte), {
  Module.mtfPage.serial.send(byte);
});
EM_JS(int, mtf_page_serial_receive, (), {
  return Module.mtfPage.serial.receive();
});
EM_JS(void, mtf_page_serial_close, (), {
  Module.mtfPage.serial.close();
});
// clang-format on

namespace web_frontend {

namespace {

// The fields the page fills in for one event, in this order.
enum Field { kKind, kNumLock, kCtrl, kAlt, kDx, kDy, kButton, kFieldCount };
constexpr int kTextCapacity = 256;
constexpr int kNameCapacity = 256;
// The fields of the serial port's status, in this order.
enum SerialField {
  kCanSend,
  kHasByte,
  kSignalsKnown,
  kDsr,
  kCarrierDetect,
  kClearToSend,
  kRing,
  kLoss,
  kSerialFieldCount
};

}  // namespace

bool next_page_event(PageEvent& event) {
  int fields[kFieldCount] = {};
  char text[kTextCapacity] = {};
  if (!mtf_page_next_event(fields, text, kTextCapacity)) return false;
  event.kind = static_cast<PageEventKind>(fields[kKind]);
  event.num_lock = fields[kNumLock] != 0;
  event.ctrl = fields[kCtrl] != 0;
  event.alt = fields[kAlt] != 0;
  event.dx = fields[kDx];
  event.dy = fields[kDy];
  event.button = fields[kButton];
  event.text = text;
  return true;
}

void show_picture(const uint8_t* rgba, bool blink_visible) {
  mtf_page_show_picture(rgba, blink_visible ? 1 : 0);
}

void report_idle() {
  mtf_page_report_idle();
}

void wait_for_page(int ms) {
  mtf_page_wait(ms);
}

double page_now_ms() {
  return mtf_page_now();
}

void buzzer_start(int ms) {
  mtf_page_buzzer_start(ms);
}

void buzzer_stop() {
  mtf_page_buzzer_stop();
}

void persist_files() {
  mtf_page_persist();
}

std::string offer_printer_job(bool plot, const std::string& bytes, const std::string& prefix) {
  char name[kNameCapacity] = {};
  mtf_page_offer_printer_job(plot ? 1 : 0, bytes.data(), static_cast<int>(bytes.size()), prefix.c_str(), name,
                             kNameCapacity);
  return name;
}

void show_hard_copy_page(printout::printer_family family, int width, int height,
                         const std::vector<uint8_t>& dots, size_t page_count) {
  mtf_page_show_hard_copy_page(family, width, height, dots.data(), static_cast<int>(page_count));
}

void show_hard_copy_unread(const std::string& reason) {
  mtf_page_show_hard_copy_unread(reason.c_str());
}

void show_notice(const std::string& text) {
  mtf_page_show_notice(text.c_str());
}

void show_plot_progress(const std::string& text) {
  mtf_page_show_plot_progress(text.c_str());
}

bool page_serial_port_chosen() {
  return mtf_page_serial_chosen() != 0;
}

bool page_serial_open(const PageSerialOptions& options) {
  return mtf_page_serial_open(options.baud, options.data_bits, options.parity, options.stop_bits,
                              options.hardware_flow ? 1 : 0) != 0;
}

PageSerialStatus page_serial_status() {
  int fields[kSerialFieldCount] = {};
  mtf_page_serial_status(fields);
  PageSerialStatus s;
  s.can_send = fields[kCanSend] != 0;
  s.has_byte = fields[kHasByte] != 0;
  s.signals_known = fields[kSignalsKnown] != 0;
  s.dsr = fields[kDsr] != 0;
  s.carrier_detect = fields[kCarrierDetect] != 0;
  s.clear_to_send = fields[kClearToSend] != 0;
  s.ring = fields[kRing] != 0;
  s.loss = static_cast<PageSerialLoss>(fields[kLoss]);
  return s;
}

void page_serial_set_signals(bool dtr, bool drive_rts, bool rts) {
  mtf_page_serial_set_signals(dtr ? 1 : 0, !drive_rts ? -1 : rts ? 1 : 0);
}

void page_serial_send(uint8_t byte) {
  mtf_page_serial_send(byte);
}

int page_serial_receive() {
  return mtf_page_serial_receive();
}

void page_serial_close() {
  mtf_page_serial_close();
}

void report_program_ended(int status) {
  mtf_page_program_ended(status);
}

}  // namespace web_frontend
