// The PC-9801's I/O ports, their bits, and the few memory bytes outside VRAM that the system
// reaches: the machine answers them (io_ports.cpp) and the device layer drives them
// (device/serial_port.cpp). Every port number is spelled here and nowhere else.
#pragma once

#include <cstdint>

namespace machine::ports {

// The master interrupt controller's mask register; bit 4 masks the built-in RS-232C line.
inline constexpr uint16_t kInterruptMask = 0x02;
inline constexpr uint8_t kRs232InterruptLine = 0x10;

// System port C; bits 0-2 enable the built-in channel's receive, send-empty and send interrupts.
inline constexpr uint16_t kSystemPortC = 0x35;
inline constexpr uint8_t kChannel1InterruptBits = 0x07;

// The memory-switch write protection: writable after 0Dh, protected again after 0Ch.
inline constexpr uint16_t kMemorySwitchControl = 0x68;
inline constexpr uint8_t kMemorySwitchesWritable = 0x0D;
inline constexpr uint8_t kMemorySwitchesProtected = 0x0C;

// The 8253 interval timer: counter 2 is the built-in channel's rate generator.
inline constexpr uint16_t kCounter2 = 0x75;
inline constexpr uint16_t kTimerControl = 0x77;
// Control word bits 7-4: counter 2, low byte then high byte.
inline constexpr uint8_t kCounter2LowThenHigh = 0xB0;
inline constexpr uint8_t kControlCounterField = 0xF0;
// The control word the rate is programmed with: counter 2, low then high, square wave, binary.
inline constexpr uint8_t kCounter2SquareWave = 0xB6;

// The three RS-232C channels, each an 8251 with a data port, a command (write) / status (read)
// port and a signal port (reads the line signals in bits 7-5; on the boards a write sets the
// interrupt bits 0-2).
inline constexpr uint16_t kChannel1Data = 0x30, kChannel1Command = 0x32, kChannel1Signals = 0x33;
inline constexpr uint16_t kChannel2Data = 0xB1, kChannel2Command = 0xB3, kChannel2Signals = 0xB0;
inline constexpr uint16_t kChannel3Data = 0xB9, kChannel3Command = 0xBB, kChannel3Signals = 0xB2;

struct channel_ports {
  uint16_t data, command, signals;
};
inline constexpr channel_ports kChannelPorts[3] = {{kChannel1Data, kChannel1Command, kChannel1Signals},
                                                   {kChannel2Data, kChannel2Command, kChannel2Signals},
                                                   {kChannel3Data, kChannel3Command, kChannel3Signals}};
// Written to a board's signal port: its interrupt bits 0-2 all off.
inline constexpr uint8_t kBoardInterruptsOff = 0x00;

// The command bytes the system writes to an 8251 (its status bits are machine/rs232_channel.h's).
inline constexpr uint8_t kCommandIdle = 0x00;           // written three times before a reset
inline constexpr uint8_t kCommandInternalReset = 0x40;  // the next byte is the mode
// Transmitter and receiver on, DTR and RTS on, errors reset.
inline constexpr uint8_t kCommandLineOn = 0x37;

// Memory outside VRAM: the BIOS work byte whose bit 7 marks the 8 MHz machine family, and the
// two memory switches that record the built-in line's format and rate.
inline constexpr uint16_t kBiosWorkSegment = 0x0000;
inline constexpr uint16_t kBiosWorkMachineFamily = 0x0501;
inline constexpr uint8_t kEightMhzFamilyBit = 0x80;
inline constexpr uint16_t kMemorySwitchSegment = 0xA000;
inline constexpr uint16_t kMemorySwitch1 = 0x3FE2;
inline constexpr uint16_t kMemorySwitch2 = 0x3FE6;

}  // namespace machine::ports
