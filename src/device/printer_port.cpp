#include "device/printer_port.h"

#include "device/machine_access.h"

void printer_start_job(printer_job_kind) {}

void printer_send_byte(uint8_t byte) {
  device::the_machine().printer_output += static_cast<char>(byte);
}

void printer_end_job() {}
