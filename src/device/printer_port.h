// The printer port as the device layer sees it: the printer BIOS's byte output, and where one
// printer job ends. A job is what the host hands on as one piece (one file, one spooler run).
#pragma once

#include <cstdint>

// One byte to the printer. The status is not examined and no time-out applies.
void printer_send_byte(uint8_t byte);
// The bytes sent since the last end of a job form one job (a plot, a hard copy).
void printer_end_job();
