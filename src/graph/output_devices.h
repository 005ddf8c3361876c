// The graphics layer's output devices (graphics_state.output_device).
#pragma once

#include <cstdint>

inline constexpr int32_t kOutputNotSetUp = 0;
inline constexpr int32_t kOutputScreen = 1;
inline constexpr int32_t kOutputSerialPlotter = 2;    // pen plotter on an RS-232C channel
inline constexpr int32_t kOutputParallelPlotter = 3;  // pen plotter on the printer port
