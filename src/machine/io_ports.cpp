// Machine::in and Machine::out (machine.h): the I/O ports and the few memory bytes outside VRAM
// that the device layer reaches, by the names of the port map.
#include "machine/io_port_map.h"
#include "machine/machine.h"

namespace machine {

using namespace ports;

// The ports for the memory-switch protection and for counter 2 and its control word have no case
// here, so reading them gives FFh.
uint8_t Machine::in(uint16_t port) {
  Rs232Hardware& h = rs232;
  switch (port) {
    case kInterruptMask:
      return h.interrupt_mask;
    case kSystemPortC:
      return h.system_port_c;
    case kChannel1Data:
      return h.channels[0].read_data();
    case kChannel1Command:
      return h.channels[0].read_status();
    case kChannel1Signals:
      return h.channels[0].read_signals();
    case kChannel2Data:
      return h.channels[1].read_data();
    case kChannel2Command:
      return h.channels[1].read_status();
    case kChannel2Signals:
      return h.channels[1].read_signals();
    case kChannel3Data:
      return h.channels[2].read_data();
    case kChannel3Command:
      return h.channels[2].read_status();
    case kChannel3Signals:
      return h.channels[2].read_signals();
    default:
      return 0xFF;  // nothing answers
  }
}

void Machine::out(uint16_t port, uint8_t value) {
  // Recorded before the port is decoded, so writes to ports without a case are in the list too.
  if (record_port_writes) port_writes.emplace_back(port, value);
  Rs232Hardware& h = rs232;
  switch (port) {
    case kInterruptMask:
      h.interrupt_mask = value;
      break;
    case kSystemPortC:
      h.system_port_c = value;
      break;
    case kMemorySwitchControl:
      // Any value other than 0Dh and 0Ch leaves the protection as it is.
      if (value == kMemorySwitchesWritable) h.memory_switches_writable = true;
      if (value == kMemorySwitchesProtected) h.memory_switches_writable = false;
      break;
    case kTimerControl:
      // The control word restarts the byte pair: B6h masked with F0h is B0h, so the next counter
      // byte is taken as the low one. Without this, a single byte written earlier would leave the
      // halves swapped.
      if ((value & kControlCounterField) == kCounter2LowThenHigh) h.counter2_high_next = false;
      break;
    case kCounter2:
      // Each write replaces one half and keeps the other: 34h then 12h makes the divisor 1234h.
      // Between the two writes the divisor mixes new and old halves.
      if (h.counter2_high_next)
        h.counter2_divisor = static_cast<uint16_t>((h.counter2_divisor & 0x00FF) | value << 8);
      else
        h.counter2_divisor = static_cast<uint16_t>((h.counter2_divisor & 0xFF00) | value);
      h.counter2_high_next = !h.counter2_high_next;
      break;
    case kChannel1Data:
      h.channels[0].write_data(value);
      break;
    case kChannel1Command:
      // The rate is worked out at each command write, so the divisor must be complete before the
      // command that switches the line on. When value is itself the mode byte, mode() still gives
      // the old mode here, but write_command returns before it uses the rate.
      h.channels[0].write_command(*this, value,
                                  channel1_rate(bios_work_0501, h.counter2_divisor, h.channels[0].mode()));
      break;
    case kChannel2Data:
      h.channels[1].write_data(value);
      break;
    case kChannel2Command:
      // Counter 2 sets the rate of channel 1 alone, so the other two channels pass 0.
      h.channels[1].write_command(*this, value, 0);
      break;
    case kChannel2Signals:
      // Kept apart from what the port reads: in() on the same port gives the line signals. Index 0
      // belongs to channel 2, index 1 to channel 3.
      h.board_interrupts[0] = value;
      break;
    case kChannel3Data:
      h.channels[2].write_data(value);
      break;
    case kChannel3Command:
      h.channels[2].write_command(*this, value, 0);
      break;
    case kChannel3Signals:
      h.board_interrupts[1] = value;
      break;
    default:
      break;
  }
}

// Addresses are matched as segment and offset, not as the linear address: 0050:0001 is also linear
// 0501h but reads 0 here.
uint8_t Machine::read_memory(uint16_t segment, uint16_t offset) const {
  if (segment == kBiosWorkSegment && offset == kBiosWorkMachineFamily) return bios_work_0501;
  if (segment == kMemorySwitchSegment && offset == kMemorySwitch1) return rs232.memory_switch_1;
  if (segment == kMemorySwitchSegment && offset == kMemorySwitch2) return rs232.memory_switch_2;
  return 0;
}

void Machine::write_memory(uint16_t segment, uint16_t offset, uint8_t value) {
  if (segment == kBiosWorkSegment && offset == kBiosWorkMachineFamily) bios_work_0501 = value;
  // Writes to the switches are dropped while they are protected; the BIOS work byte above needs no
  // unlocking.
  if (segment == kMemorySwitchSegment && rs232.memory_switches_writable) {
    if (offset == kMemorySwitch1) rs232.memory_switch_1 = value;
    if (offset == kMemorySwitch2) rs232.memory_switch_2 = value;
  }
}

}  // namespace machine
