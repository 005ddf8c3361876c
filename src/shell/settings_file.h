// MTFSIMUL.DEF: eight lines of five columns (paper size, character size, printer family, then
// the RS-232C channel, baud rate, data bits, stop bits and parity), each ending in CR LF.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shell/settings_records.h"

namespace shell {

// Fills the three print settings and serial_settings() from the file. A file that is
// missing or cannot be opened for reading and writing gives all defaults; the first line that
// cannot be read and every line after it give theirs. Tells the hard copy the printer family.
void read_settings(std::string_view path, paper_size_code& paper_size, float& char_size_setting,
                   device::dot_printer_family& printer_family);

// Writes the three print settings and serial_settings(). The old file is replaced
// only by a complete new one; a file that may not be written is left alone.
// Returns false when the file could not be written (the old one, if any, is unchanged): also for
// a read-only file and for what is no regular file (a directory, FIFO, device, loop of links).
[[nodiscard]] bool write_settings(std::string_view path, paper_size_code paper_size, float char_size_setting,
                                  device::dot_printer_family printer_family);

// The eight lines as they are written, CR LF included.
[[nodiscard]] std::string settings_file_text(paper_size_code paper_size, float char_size_setting,
                                             device::dot_printer_family printer_family);

}  // namespace shell
