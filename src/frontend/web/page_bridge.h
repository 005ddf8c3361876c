// The calls between the web front end and its page script (web/mtfsimul_page.js). The page
// queues the browser's input events, draws pictures on its canvas, plays the buzzer through Web
// Audio and keeps the program's directory in the browser's persistent storage.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "printout/printer_codes.h"

namespace web_frontend {

enum class PageEventKind : int {
  kNone = 0,
  kKeyDown = 1,  // text holds the DOM key code ("Enter", "KeyA" ...)
  kKeyUp = 2,
  kText = 3,       // text holds typed characters (UTF-8)
  kMouseMove = 4,  // dx, dy in machine dots
  kButtonDown = 5,
  kButtonUp = 6,
  kFocusLost = 7,
};

// DOM mouse button numbers.
inline constexpr int kDomButtonLeft = 0;
inline constexpr int kDomButtonRight = 2;

struct PageEvent {
  PageEventKind kind = PageEventKind::kNone;
  std::string text;
  bool num_lock = false;
  bool ctrl = false;
  bool alt = false;
  int dx = 0, dy = 0;
  int button = 0;
};

// Takes the oldest queued event; false when the queue is empty.
[[nodiscard]] bool next_page_event(PageEvent& event);
// Shows 640 x 400 pixels, R, G, B, A bytes each (only when they differ from what is shown).
// blink_visible is the blink phase the picture was composed with.
void show_picture(const uint8_t* rgba, bool blink_visible);
// The system waits for input with everything queued taken and the picture on the canvas.
void report_idle();
// Gives the browser its turn: returns after ms milliseconds, or sooner when an event arrives.
void wait_for_page(int ms);
// Wall time in milliseconds (the page's clock).
[[nodiscard]] double page_now_ms();
// The buzzer on for ms milliseconds from now, and off.
void buzzer_start(int ms);
void buzzer_stop();
// Writes changed files of the program's directory to persistent storage.
void persist_files();
// Offers a finished printer job for download (a plot also drawn on the page); returns the file
// name it is offered under, prefix-YYYYMMDDTHHMMSS.mmmZ.hpgl for a plot, .prn for a hard copy.
[[nodiscard]] std::string offer_printer_job(bool plot, const std::string& bytes, const std::string& prefix);
// Draws a hard copy's page beside the screen in place of the last one: width x height dots, row
// by row from the top, 1 a dot and 0 paper, printed for family, the first of page_count pages.
void show_hard_copy_page(printout::printer_family family, int width, int height,
                         const std::vector<uint8_t>& dots, size_t page_count);
// A hard copy the page could not read back: the last preview goes, reason is shown in its place.
void show_hard_copy_unread(const std::string& reason);
// A one-line message for the person at the machine, shown beside the canvas.
void show_notice(const std::string& text);
// The plot going out now and its bytes sent so far ("plot on RS-232C channel 1: 1234 bytes
// sent"), shown beside the canvas and in the page's title; empty when the plot is over.
void show_plot_progress(const std::string& text);
// The page's Web Serial port for channel 1 (web/page_serial.js).
struct PageSerialOptions {
  int baud = 0;
  int data_bits = 8;
  char parity = 'N';  // 'N', 'O', 'E'
  int stop_bits = 1;
  bool hardware_flow = true;  // RTS/CTS
};
enum class PageSerialLoss : int {
  kNone = 0,
  kHungUp = 1,  // the port went away
  kFailed = 2,  // it could not be opened, read or written
};
struct [[nodiscard]] PageSerialStatus {
  bool can_send = false;
  bool has_byte = false;
  bool signals_known = false;  // the port reports its modem lines
  bool dsr = false, carrier_detect = false, clear_to_send = false, ring = false;
  PageSerialLoss loss = PageSerialLoss::kNone;
};
// The person at the machine chose a port.
[[nodiscard]] bool page_serial_port_chosen();
// Opens the chosen port with options (closing it first when it is open): the program waits until
// the browser has opened it. False when it could not be opened.
[[nodiscard]] bool page_serial_open(const PageSerialOptions& options);
[[nodiscard]] PageSerialStatus page_serial_status();
// DTR, and RTS when drive_rts (with the hardware handshake the port drives RTS itself).
void page_serial_set_signals(bool dtr, bool drive_rts, bool rts);
void page_serial_send(uint8_t byte);
// The oldest received byte, or -1.
[[nodiscard]] int page_serial_receive();
// Closes the port once the bytes queued for it went out.
void page_serial_close();
// The program is over (exit status): the page says so and offers to start it again.
void report_program_ended(int status);

}  // namespace web_frontend
