/*
 * Programs the 8251 controllers through port writes and moves command and reply lines one byte at
 * a time. serial_open sets the format and the time-out and judges the line by its signals; sending
 * and receiving then pass each byte through wait_until_ready. The shared serial_port_state holds
 * the current channel, a time-out per channel and the abort flag. Once that flag is set, further
 * bytes are dropped without a wait until serial_open clears it.
 */
#include "device/serial_port.h"

#include <array>
#include <cstdio>
#include <string>

#include "device/device_state.h"
#include "device/machine_access.h"
#include "device/text_screen.h"
#include "machine/io_port_map.h"

namespace device {

using namespace machine;

namespace {

namespace ports = machine::ports;

constexpr uint8_t kEscCode = 0x1B;
constexpr uint8_t kCr = 0x0D, kLf = 0x0A;
constexpr int kRealWaitSliceMs = 2;
constexpr int kRateCount = 8;  // 75 ... 9600

// Channel 1's rate table: divisor and clock-factor bits by machine family (BIOS work byte bit 7).
struct RateSetting {
  uint16_t divisor;
  uint8_t factor;  // mode byte bits 1-0: 3 = x64, 2 = x16
};
// Divisor x clock factor x baud is the same for each entry: 512 x 64 x 75 = 16 x 16 x 9600 =
// 2,457,600.
constexpr RateSetting kRatesClear[kRateCount] = {{512, 3}, {256, 3}, {128, 3}, {64, 3},
                                                 {32, 3},  {16, 3},  {8, 3},   {16, 2}};
// The product here is 1,996,800. The 13 of 2400 baud cannot be halved, so 4800 goes on with 26 at
// x16.
constexpr RateSetting kRatesSet[kRateCount] = {{416, 3}, {208, 3}, {104, 3}, {52, 3},
                                               {26, 3},  {13, 3},  {26, 2},  {13, 2}};

[[nodiscard]] serial_port_state& port() {
  return device_state().serial_port;
}

[[nodiscard]] machine::Machine& m() {
  return device::the_machine();
}

[[nodiscard]] bool valid(int32_t channel) {
  return channel >= kBuiltInChannel && channel <= kLastChannel;
}

// Indexes the table unchecked, so the channel must have passed valid() first.
const ports::channel_ports& channel_ports(int32_t channel) {
  return ports::kChannelPorts[channel - 1];
}

// One key out of the keyboard buffer, the rest discarded; ESC sets the abort flag.
void take_one_key() {
  serial_port_state& s = port();
  m().poll_input();
  auto& buffer = m().keyboard.buffer;
  // Only the oldest key counts here, while esc_waiting finds an ESC anywhere in the buffer.
  if (!buffer.empty() && buffer.front().code == kEscCode) s.abort = true;
  buffer.clear();
}

[[nodiscard]] bool esc_waiting() {
  for (const auto& e : m().keyboard.buffer)
    if (e.code == kEscCode) return true;
  return false;
}

// Waits until the channel's status shows ready_bit. With a time-out the interval timer's expiry
// sets the abort flag; without one, ESC or the built-in limit end the wait the same way. A line
// without a device, or one that hung up or failed, ends it at once in both cases. False: the
// abort flag is set and the byte is dropped.
[[nodiscard]] bool wait_until_ready(uint8_t ready_bit) {
  serial_port_state& s = port();
  if (s.abort) return false;
  const int32_t ticks = s.timeout_ticks[s.channel - 1];
  if (ticks != 0) m().start_interval_timer(ticks);
  const int idle_limit_ms = m().serial_setup.idle_limit_ms;
  // The limit is set anew for each byte, so a long line may take longer in all as long as bytes
  // keep going through.
  const uint64_t limit = m().real_ms() + static_cast<uint64_t>(idle_limit_ms);
  bool ready = false;
  for (;;) {
    // Readiness is tested before the time-out and the line state, so a byte that can go through
    // now still does.
    if (m().in(channel_ports(s.channel).command) & ready_bit) {
      ready = true;
      break;
    }
    if (ticks != 0 && m().interval_timer_expired()) s.abort = true;
    if (m().rs232.channels[s.channel - 1].line_down()) s.abort = true;
    // With a time-out running, ESC is not looked at here; only expiry or a line that is down ends
    // the wait.
    if (ticks == 0) {
      if (esc_waiting()) {
        m().keyboard.buffer.clear();
        s.abort = true;
      } else if (m().real_ms() >= limit) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g", idle_limit_ms / 1000.0);
        m().notice("serial channel " + std::to_string(s.channel) + ": no byte went through for " + seconds +
                   " s; the rest of the output is dropped");
        s.abort = true;
      }
    }
    if (s.abort) break;
    m().wait_real_time(kRealWaitSliceMs);
  }
  // Reached on success and on abort alike, so no interval timer keeps running after the wait.
  m().stop_interval_timer();
  return ready;
}

void send_byte(uint8_t byte) {
  serial_port_state& s = port();
  if (wait_until_ready(machine::kStatusTxReady)) m().out(channel_ports(s.channel).data, byte);
}

// An aborted wait gives 0, the same value as a received NUL; serial_aborted tells the two apart.
[[nodiscard]] uint8_t receive_byte() {
  serial_port_state& s = port();
  return wait_until_ready(machine::kStatusRxReady) ? m().in(channel_ports(s.channel).data) : 0;
}

// The 8251 mode byte's stop (bits 7-6), parity (5-4) and length (3-2) fields.
[[nodiscard]] uint8_t mode_fields(const serial_line_parameters& line) {
  // 8 data bits, 1 stop bit and no parity give 40h + 00h + 0Ch = 4Ch. Bits 1-0 stay clear for the
  // clock factor.
  const uint8_t stop = line.stop_bits == kOneStopBit ? 0x40 : 0xC0;
  const uint8_t parity_field = line.parity == kParityNone ? 0x00 : line.parity == kParityOdd ? 0x10 : 0x30;
  const uint8_t length = line.data_bits == kSevenDataBits ? 0x08 : 0x0C;
  return static_cast<uint8_t>(stop | parity_field | length);
}

void reset_8251(uint16_t command_port, uint8_t mode) {
  // The controller may still be waiting for a mode byte, so the idle writes come first to make
  // sure the reset is taken as a command. After the reset the next byte is the mode, and only then
  // a command; the order must stay.
  for (int i = 0; i < 3; ++i) m().out(command_port, ports::kCommandIdle);
  m().out(command_port, ports::kCommandInternalReset);
  m().out(command_port, mode);
  m().out(command_port, ports::kCommandLineOn);
}

// Channel 1: the rate timer, the controller, its interrupts, and the memory switches. False when
// the rate is not in the table (nothing is written then).
[[nodiscard]] bool program_channel1(int32_t baud, uint8_t mode) {
  int32_t rate = kLowestBaud;
  int index = 1;
  // Doubles from 75 until the wanted rate is reached or passed: 2400 takes five doublings and ends
  // with index 6, while 2000 also stops at 2400 and is refused below.
  while (rate < baud && index < kRateCount) {
    rate *= 2;
    ++index;
  }
  if (rate != baud) return false;
  const bool eight_mhz_family = (m().read_memory(ports::kBiosWorkSegment, ports::kBiosWorkMachineFamily) &
                                 ports::kEightMhzFamilyBit) != 0;
  const RateSetting& r = (eight_mhz_family ? kRatesSet : kRatesClear)[index - 1];
  m().out(ports::kTimerControl, ports::kCounter2SquareWave);
  // The counter takes its divisor in two writes, low byte first.
  m().out(ports::kCounter2, static_cast<uint8_t>(r.divisor & 0xFF));
  m().out(ports::kCounter2, static_cast<uint8_t>(r.divisor >> 8));
  reset_8251(ports::kChannel1Command, static_cast<uint8_t>(mode | r.factor));
  // No receive/send interrupts, and the channel's interrupt line masked.
  m().out(ports::kSystemPortC,
          static_cast<uint8_t>(m().in(ports::kSystemPortC) & ~ports::kChannel1InterruptBits));
  m().out(ports::kInterruptMask,
          static_cast<uint8_t>(m().in(ports::kInterruptMask) | ports::kRs232InterruptLine));
  m().out(ports::kMemorySwitchControl, ports::kMemorySwitchesWritable);
  const uint8_t switch1 = m().read_memory(ports::kMemorySwitchSegment, ports::kMemorySwitch1);
  const uint8_t switch2 = m().read_memory(ports::kMemorySwitchSegment, ports::kMemorySwitch2);
  // Switch 1 keeps its own bits 1-0 and takes the format bits from mode; switch 2 below keeps its
  // high half and takes the rate index, 6 for 2400 baud. Both writes must stay between the unlock
  // and the protect.
  m().write_memory(ports::kMemorySwitchSegment, ports::kMemorySwitch1,
                   static_cast<uint8_t>((switch1 & 0x03) | (mode & 0xFC)));
  m().write_memory(ports::kMemorySwitchSegment, ports::kMemorySwitch2,
                   static_cast<uint8_t>((switch2 & 0xF0) | index));
  m().out(ports::kMemorySwitchControl, ports::kMemorySwitchesProtected);
  return true;
}

}  // namespace

void serial_open(const serial_line_parameters& line, int32_t timeout_ms, int32_t& status) {
  serial_port_state& s = port();
  const int32_t channel = line.channel;
  s.channel = channel;
  // Refused stands until the signal test at the end passes, so a bad channel or rate needs no
  // branch of its own.
  status = kSerialLineRefused;
  if (valid(channel)) {
    const uint8_t mode = mode_fields(line);
    bool programmed = true;
    if (channel == kBuiltInChannel) {
      programmed = program_channel1(line.baud_rate, mode);
    } else {
      // The extension boards get only the format; line.baud_rate is not used for them.
      reset_8251(channel_ports(channel).command, mode);
      m().out(channel_ports(channel).signals, ports::kBoardInterruptsOff);
    }
    if (programmed) {
      // Kept in ticks of 10 ms, rounded down: 1005 ms becomes 100. A 0 means no time-out to
      // wait_until_ready.
      s.timeout_ticks[channel - 1] = timeout_ms / 10;
      take_one_key();
      // Status bits 7-2 stay in place, and carrier detect and clear to send move from bits 5 and 6
      // of the signal port to bits 0 and 1. Clear to send is active low, so bit 1 must be 0:
      // status 84h with signals 20h gives 85h, usable; signals 60h give 87h, refused.
      const uint8_t signals = static_cast<uint8_t>((m().in(channel_ports(channel).command) & 0xFC) |
                                                   ((m().in(channel_ports(channel).signals) >> 5) & 0x03));
      if (signals != 0 && (signals & 0x02) == 0) status = kSerialLineUsable;
    }
  }
  m().stop_interval_timer();
  // Cleared last, because take_one_key above may have set it; an ESC typed before the open does
  // not stop later transfers.
  s.abort = false;
}

void serial_send_line(int32_t channel, std::string_view text) {
  serial_port_state& s = port();
  if (!valid(channel)) return;
  const int n = text_length(text);
  s.channel = channel;
  take_one_key();
  // A NUL inside the text goes out as a blank. Empty text sends the CR alone.
  for (int i = 0; i < n; ++i) send_byte(text[i] == '\0' ? ' ' : static_cast<uint8_t>(text[i]));
  send_byte(kCr);
}

void serial_receive_line(int32_t channel, std::string& text, int32_t& count) {
  serial_port_state& s = port();
  count = 0;
  if (!valid(channel)) return;
  const size_t length = text.size();
  s.channel = channel;
  take_one_key();
  text.assign(length, ' ');
  // The size of text bounds the loop, and count stays 0 if it fills up before a CR or LF. With
  // size 4, "AB" and a CR give count 2 and two blanks behind. After an abort receive_byte returns
  // 0 at once, so the rest fills with NULs and the loop still ends.
  for (size_t stored = 0; stored < length;) {
    const uint8_t byte = receive_byte();
    if (byte == kCr || byte == kLf) {
      count = static_cast<int32_t>(stored);
      return;
    }
    text[stored++] = static_cast<char>(byte);
  }
}

bool serial_aborted() {
  serial_port_state& s = port();
  return s.abort;
}

}  // namespace device
