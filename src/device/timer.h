// The buzzer and the interval timer.
#pragma once

// Sounds the buzzer for duration ms (waits duration / 10 ticks of 10 ms); below 20 ms a click.
void beep(int duration);
// Lets ms milliseconds pass (the interval timer), the screen staying live meanwhile.
void wait_ms(int ms);
