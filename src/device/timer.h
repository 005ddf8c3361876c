// The buzzer and the interval timer.
#pragma once

namespace device {

// The tones the program sounds (ms).
inline constexpr int kErrorToneMs = 1500;       // with a red message on row 20
inline constexpr int kOutOfRangeToneMs = 1000;  // a value outside its type's range
inline constexpr int kRejectToneMs = 300;       // a rejected key or value

// Sounds the buzzer for duration ms (waits duration / 10 ticks of 10 ms); below 20 ms a click.
void beep(int duration);
// Lets ms milliseconds pass (the interval timer), the screen staying live meanwhile.
void wait_ms(int ms);

}  // namespace device
