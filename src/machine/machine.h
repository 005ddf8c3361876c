// The emulated 1990s desktop machine under the device layer: what the PC had (text VRAM,
// graphics planes and palette, keyboard, mouse, clock and interval timer, printer port, RS-232C
// hardware, BIOS and memory bytes) as plain state, each part in a header of its own that this one
// composes. What Linux gives the machine (ttys, printer targets, job files, PNG files, character
// sets, where the program's files are) is in src/host, which knows nothing of the machine.
// A front end creates one Machine, gives it a Host (its way of presenting the machine and of
// letting time pass), and installs it for the device layer (device/machine_access.h).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "host/program_files.h"
#include "machine/font.h"
#include "machine/graphics_vram.h"
#include "machine/host.h"
#include "machine/interval_timer.h"
#include "machine/keyboard.h"
#include "machine/mouse.h"
#include "machine/parallel_port.h"
#include "machine/plot_progress.h"
#include "machine/rs232_hardware.h"
#include "machine/serial_setup.h"
#include "machine/text_vram.h"

namespace machine {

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
  Rs232Hardware rs232;               // the three RS-232C channels and their timer, interrupt and switch bits
  PlotProgress plot_progress;        // the plot on its way to a plotter now, if any

  // I/O ports (io_ports.cpp: the RS-232C hardware, its timer, interrupt and memory-switch ports;
  // other ports read FFh) and the memory bytes outside VRAM that the system reads or writes.
  [[nodiscard]] uint8_t in(uint16_t port);
  void out(uint16_t port, uint8_t value);
  [[nodiscard]] uint8_t read_memory(uint16_t segment, uint16_t offset) const;
  void write_memory(uint16_t segment, uint16_t offset, uint8_t value);
  // Every out() in order, while record_port_writes is set (for the tests).
  bool record_port_writes = false;
  std::vector<std::pair<uint16_t, uint8_t>> port_writes;

  [[nodiscard]] Host* host() const { return host_; }
  void set_host(Host* host) { host_ = host; }

  // Machine time in milliseconds since power-on.
  [[nodiscard]] uint64_t now_ms() const { return now_ms_; }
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
  [[nodiscard]] uint64_t real_ms() const;
  // The interval timer as a serial transfer's time-out uses it: ticks of 10 ms of real time.
  void start_interval_timer(int ticks);
  void stop_interval_timer();
  [[nodiscard]] bool interval_timer_expired() const;
  // Up to ms of real time pass while the system waits for a device; input is gathered meanwhile.
  void wait_real_time(int ms);

 private:
  Host* host_;
  uint64_t now_ms_ = 0;
  IntervalTimer interval_timer_;
};

}  // namespace machine
