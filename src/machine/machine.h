// The emulated desktop machine under the device layer: plain hardware state and nothing above it.
// A front end creates one Machine, gives it a Host (its way of presenting the machine and of
// letting time pass), and installs it for the device layer (device/machine_access.h).
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "machine/font.h"
#include "machine/host.h"
#include "machine/parallel_port.h"
#include "host/program_files.h"
#include "machine/rs232_hardware.h"
#include "machine/serial_setup.h"

namespace machine {

inline constexpr int kTextColumns = 80;
inline constexpr int kTextRowsMax = 25;
inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 400;
inline constexpr int kTextRowPixels = 20;  // in 20-line mode a text row is 20 pixel rows
inline constexpr int kCellPixels = 8;

// Attribute byte bits of a text cell.
inline constexpr uint8_t kAttrVisible = 0x01;  // clear = secret
inline constexpr uint8_t kAttrBlink = 0x02;
inline constexpr uint8_t kAttrReverse = 0x04;
inline constexpr uint8_t kAttrUnderline = 0x08;
// bits 5-7: colour (bit 5 blue, bit 6 red, bit 7 green)

// Text VRAM: a character plane and an attribute plane of 16-bit words, 80 columns.
struct TextVram {
  std::array<uint16_t, kTextColumns * kTextRowsMax> chars{};
  std::array<uint16_t, kTextColumns * kTextRowsMax> attrs{};
  int rows = 25;  // 25 at power-on, 20 once the graphics screen is opened

  // 0-based row and column.
  uint16_t& char_at(int row, int col) { return chars[row * kTextColumns + col]; }
  uint16_t& attr_at(int row, int col) { return attrs[row * kTextColumns + col]; }
  uint16_t char_at(int row, int col) const { return chars[row * kTextColumns + col]; }
  uint16_t attr_at(int row, int col) const { return attrs[row * kTextColumns + col]; }
};

// Two graphics pages of 640 x 400 colour indices (0-15) and the 16-entry palette.
// Pixel (x, y) is stored top-down: y = 0 is the top line (the hardware's own order).
struct GraphicsVram {
  struct Rgb4 {
    uint8_t r, g, b;  // 0-15 each
  };
  std::array<std::array<uint8_t, kScreenWidth * kScreenHeight>, 2> pages{};
  std::array<Rgb4, 16> palette{};
  bool display_on = true;
  int display_page = 0;  // hardware page shown (0 or 1)

  GraphicsVram() { reset_palette(); }
  void reset_palette();
  uint8_t& pixel(int page, int x, int top_down_y) { return pages[page][top_down_y * kScreenWidth + x]; }
  uint8_t pixel(int page, int x, int top_down_y) const { return pages[page][top_down_y * kScreenWidth + x]; }
};

// Scan codes of the keys the system knows (the keyboard's own numbering).
namespace scan {
inline constexpr uint8_t kEsc = 0x00;
inline constexpr uint8_t kBackspace = 0x0E;
inline constexpr uint8_t kTab = 0x0F;
inline constexpr uint8_t kReturn = 0x1C;
inline constexpr uint8_t kSpace = 0x34;
inline constexpr uint8_t kRollUp = 0x36;
inline constexpr uint8_t kRollDown = 0x37;
inline constexpr uint8_t kIns = 0x38;
inline constexpr uint8_t kDel = 0x39;
inline constexpr uint8_t kUp = 0x3A;
inline constexpr uint8_t kLeft = 0x3B;
inline constexpr uint8_t kRight = 0x3C;
inline constexpr uint8_t kDown = 0x3D;
inline constexpr uint8_t kHomeClr = 0x3E;
inline constexpr uint8_t kHelp = 0x3F;
inline constexpr uint8_t kStop = 0x60;
inline constexpr uint8_t kCopy = 0x61;
inline constexpr uint8_t kF1 = 0x62;  // F1 to F10 are 62h to 6Bh
inline constexpr uint8_t kShift = 0x70;
inline constexpr uint8_t kCtrl = 0x74;
// Stand-in scan code for a typed character (letters, digits, Kanji bytes from an input method).
inline constexpr uint8_t kCharacter = 0x20;
}  // namespace scan

// The keyboard: a type-ahead buffer of (character code, scan code) pairs filled by the
// keyboard interrupt, and the key-state table of keys held down now.
struct Keyboard {
  struct Entry {
    uint8_t code;  // character code (0 for keys without one)
    uint8_t scan;
  };
  static constexpr size_t kBufferSize = 16;
  std::deque<Entry> buffer;
  std::array<bool, 128> down{};

  // A key goes down: it is marked in the state table and, when it produces a code,
  // queued (a full buffer drops the key, as the hardware does). STOP and COPY queue nothing.
  void press(uint8_t scan_code, uint8_t char_code);
  void release(uint8_t scan_code) { down[scan_code & 0x7F] = false; }
  // Queue one byte without touching the state table (input-method text).
  void type_byte(uint8_t char_code);
  bool is_down(uint8_t scan_code) const { return down[scan_code & 0x7F]; }
};

// A two-button mouse with its driver's range and motion ratio.
struct Mouse {
  bool present = true;
  bool left = false;
  bool right = false;
  int x = 320, y = 200;  // y counted downwards, as the driver reports it
  int x_min = 0, x_max = 639, y_min = 0, y_max = 399;
  int ratio_x = 8, ratio_y = 8;
  void move_by(int dx, int dy);
};

class Machine {
 public:
  explicit Machine(Host* host = nullptr);

  TextVram text;
  GraphicsVram graphics;
  Keyboard keyboard;
  Mouse mouse;
  Font font;
  bool cursor_visible = false;
  int cursor_offset = 0;       // hardware cursor, cell index row * 80 + column
  std::string printer_output;  // every byte that reached the printer port, kept for inspection
  ParallelPort printer;        // the printer port's jobs and the host line they go to
  SerialSetup serial_setup;    // host devices of the RS-232C channels (set before the program runs)
  // BIOS work byte at 0000:0501h; bit 7 set: the 8 MHz machine family (its own rate clock).
  uint8_t bios_work_0501 = 0;
  host::ProgramFiles program_files;  // where the files the program keeps beside itself are on the host
  Rs232Hardware rs232;         // the three RS-232C channels and their timer, interrupt and switch bits

  // I/O ports (io_ports.cpp: the RS-232C hardware, its timer, interrupt and memory-switch ports;
  // other ports read FFh) and the memory bytes outside VRAM that the system reads or writes.
  uint8_t in(uint16_t port);
  void out(uint16_t port, uint8_t value);
  uint8_t read_memory(uint16_t segment, uint16_t offset) const;
  void write_memory(uint16_t segment, uint16_t offset, uint8_t value);
  // Every out() in order, while record_port_writes is set (for the tests).
  bool record_port_writes = false;
  std::vector<std::pair<uint16_t, uint8_t>> port_writes;

  Host* host() const { return host_; }
  void set_host(Host* host) { host_ = host; }

  // Machine time in milliseconds since power-on.
  uint64_t now_ms() const { return now_ms_; }
  void advance_clock(uint64_t ms) { now_ms_ += ms; }

  // Blocking services, delegated to the host so that the picture stays live meanwhile.
  void wait_for_input() {
    if (host_) host_->wait_for_input(*this);
  }
  void poll_input() {
    if (host_) host_->poll_input(*this);
  }
  void sleep_ms(int ms);
  void tone(int ms);
  // Tells the person at the machine (through the host, else on standard error).
  void notice(const std::string& text);

  // Real time, for waits on devices outside the machine (a serial line answers in real time).
  uint64_t real_ms() const;
  // The interval timer as a serial transfer's time-out uses it: ticks of 10 ms of real time.
  void start_interval_timer(int ticks);
  void stop_interval_timer();
  bool interval_timer_expired() const;
  // Up to ms of real time pass while the system waits for a device; input is gathered meanwhile.
  void wait_real_time(int ms);

 private:
  Host* host_;
  uint64_t now_ms_ = 0;
  bool interval_timer_running_ = false;
  uint64_t interval_timer_deadline_ms_ = 0;
};

}  // namespace machine
