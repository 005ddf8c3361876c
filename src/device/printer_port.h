// The printer port as the device layer sees it: the printer BIOS's byte output, and where one
// printer job starts and ends. A job is what the host hands on as one piece (one file, one
// spooler run): a plot, or a hard copy.
#pragma once

#include <cstdint>

namespace device {

enum class printer_job_kind {
  plot,       // plotter command lines (a job file gets the .hpgl suffix)
  hard_copy,  // dot-printer bytes (.prn)
};

// Starts a job; bytes sent while no job is open start a hard_copy-kind job of their own.
void printer_start_job(printer_job_kind kind);
// One byte to the printer. The status is not examined and no time-out applies.
void printer_send_byte(uint8_t byte);
// The bytes sent since the job started form one job; without an open job nothing happens. The
// job is handed to the host's target here: when the target takes no bytes, the wait follows the
// serial line's rule (the window stays live; ESC, or a minute without a byte taken, fails it).
void printer_end_job();

}  // namespace device
