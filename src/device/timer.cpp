#include "device/timer.h"

#include "device/machine_access.h"

namespace device {

// The host sounds the buzzer and lets the time pass, so the picture stays live meanwhile.
void beep(int duration) {
  device::the_machine().tone(duration);
}

void wait_ms(int ms) {
  device::the_machine().sleep_ms(ms);
}

}  // namespace device
