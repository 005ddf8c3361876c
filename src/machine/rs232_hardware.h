// The machine's RS-232C hardware as the ports show it: the three channels' 8251 controllers and
// signal ports, channel 1's rate timer (8253 counter 2) and interrupt bits, the extension boards'
// interrupt bits, and the memory switches that record channel 1's line format.
//
//   channel 1: data 30h, command/status 32h, signals 33h; timer 75h (counter 2) and 77h (control);
//              interrupt enables in port 35h bits 0-2, interrupt mask port 02h bit 4
//   channel 2: data B1h, command/status B3h, signals B0h (written: the board's interrupt bits)
//   channel 3: data B9h, command/status BBh, signals B2h (written: the board's interrupt bits)
//   memory switches 1 and 2 at A000h:3FE2h and A000h:3FE6h, writable after 0Dh to port 68h
//   (0Ch protects them again)
#pragma once

#include <array>
#include <cstdint>

#include "machine/rs232_channel.h"

namespace machine {

struct Rs232Hardware {
  std::array<Rs232Channel, 3> channels{Rs232Channel{1}, Rs232Channel{2}, Rs232Channel{3}};
  uint16_t counter2_divisor = 0;
  bool counter2_high_next = false;  // the divisor is written low byte first
  uint8_t system_port_c = 0;        // port 35h
  uint8_t interrupt_mask = 0;       // port 02h
  std::array<uint8_t, 2> board_interrupts{};
  bool memory_switches_writable = false;
  uint8_t memory_switch_1 = 0;
  uint8_t memory_switch_2 = 0;
};

// The rate channel 1's clock gives with divisor and the mode byte's clock factor (bits 1-0), on
// the machine family of the BIOS work byte (bit 7 set: the 8 MHz family's 1.9968 MHz clock,
// clear: 2.4576 MHz). 0 for a divisor of 0.
[[nodiscard]] int channel1_rate(uint8_t bios_work_0501, uint16_t divisor, uint8_t mode);

}  // namespace machine
