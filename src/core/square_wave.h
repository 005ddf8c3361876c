// The square-wave (bar-target) response of the model, its curves and its FREQ./MAG. table.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace core {

inline constexpr double kFourOverPi = 1.2732395447351628;
inline constexpr int kSquareWaveHarmonics = 100;
inline constexpr int kSquareWaveTableLines = 16;
// The frequencies of the table's rows, in c/mm.
inline constexpr std::array<double, 12> kSquareWaveTableFrequencies{0.0, 0.5, 1.0, 1.5, 2.0, 2.5,
                                                                    3.0, 4.0, 5.0, 6.0, 8.0, 10.0};

// S(f) = (4/pi) sum over the first 100 odd harmonics k of (-1)^j M(k f) / k; exactly 1 at f = 0.
[[nodiscard]] double square_wave_response(double a, double b, double f);

// The FREQ./MAG. table for A and B: 16 lines of 14 characters.
[[nodiscard]] std::array<std::string, kSquareWaveTableLines> square_wave_table(double a, double b);

// freq from low to high (freq.size() samples), model = M and derived = S at each of them.
void fill_square_wave_curves(double a, double b, double low, double high, std::span<double> freq,
                             std::span<double> model, std::span<double> derived);

}  // namespace core
