// The RS-232C channels as the system drives them: open a line with its format, send a command
// line, receive one reply line. Channels 1-3; a time-out of 0 means none.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace device {

inline constexpr int32_t kSerialLineUsable = 0;
inline constexpr int32_t kSerialLineRefused = 9999;

// The channels: 1 is the machine's own port, 2 and 3 the extension boards.
inline constexpr int32_t kBuiltInChannel = 1;
inline constexpr int32_t kLastChannel = 3;
// The rates of the built-in channel: 75 doubled up to 9600.
inline constexpr int32_t kLowestBaud = 75;
inline constexpr int32_t kHighestBaud = 9600;

// The values a line's fields take. The fields stay plain integers: a hand-edited settings file
// can carry any value, which is kept as it is, and the line takes any parity but none and odd
// as even, any character length but 7 as 8 and any stop bits but 1 as 2. (The 8251's 1.5 stop
// bits are never asked for.)
enum line_parity : int32_t { kParityNone = 0, kParityOdd = 1, kParityEven = 2 };
enum line_stop_bits : int32_t { kOneStopBit = 1, kTwoStopBits = 2 };
enum line_data_bits : int32_t { kSevenDataBits = 7, kEightDataBits = 8 };

// One serial line's parameters, in the order of the settings file. The defaults are the
// settings' and the plotter line's start values: channel 1, 2400 baud, 8 data bits, 1 stop bit,
// no parity.
struct serial_line_parameters {
  int32_t channel = kBuiltInChannel;
  int32_t baud_rate = 2400;
  int32_t data_bits = kEightDataBits;
  int32_t stop_bits = kOneStopBit;
  int32_t parity = kParityNone;

  bool operator==(const serial_line_parameters&) const = default;
};

// Opens the line with its format; timeout_ms is the longest wait for one byte (0: none).
// status: kSerialLineUsable, or kSerialLineRefused (bad channel or rate, or the line test failed).
void serial_open(const serial_line_parameters& line, int32_t timeout_ms, int32_t& status);
// Sends text without its trailing blanks and NULs, then CR.
void serial_send_line(int32_t channel, std::string_view text);
// Receives one line into text, whose size is the declared length; count = bytes stored before the
// CR or LF, 0 when no complete line arrived.
void serial_receive_line(int32_t channel, std::string& text, int32_t& count);
// The abort flag: set by ESC or an ended wait, cleared by the next serial_open. While it is set
// every byte transfer returns at once.
[[nodiscard]] bool serial_aborted();

}  // namespace device
