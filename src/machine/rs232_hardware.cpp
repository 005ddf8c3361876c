#include "machine/rs232_hardware.h"

#include "machine/io_port_map.h"

namespace machine {

int channel1_rate(uint8_t bios_work_0501, uint16_t divisor, uint8_t mode) {
  static constexpr int kFactors[] = {1, 1, 16, 64};
  const int clock = (bios_work_0501 & ports::kEightMhzFamilyBit) ? 1996800 : 2457600;
  if (divisor == 0) return 0;
  return clock / (divisor * kFactors[mode & 3]);
}

}  // namespace machine
