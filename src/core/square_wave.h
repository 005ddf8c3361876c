// The square-wave (bar-target) response of the model, its curves and its FREQ./MAG. table.
#pragma once

#include <array>
#include <span>
#include <string>

#include <cstdint>

inline constexpr double kFourOverPi = 1.2732395447351628;
inline constexpr int kSquareWaveHarmonics = 100;
inline constexpr int kSquareWaveTableLines = 16;

// The 16 table lines of 14 characters of the last square-wave run (the plotter redraw prints them).
extern std::array<std::string, kSquareWaveTableLines> square_wave_table_lines;

// S(f) = (4/pi) sum over the first 100 odd harmonics k of (-1)^j M(k f) / k; exactly 1 at f = 0.
double square_wave_response(double a, double b, double f);

// The table for A and B into square_wave_table_lines.
void square_wave_table(double a, double b);
// The same lines into a table of the caller's.
void square_wave_table(double a, double b, std::array<std::string, kSquareWaveTableLines>& lines);

// freq from low to high (freq.size() samples), model = M and derived = S at each of them.
void fill_square_wave_curves(double a, double b, double low, double high, std::span<double> freq,
                             std::span<double> model, std::span<double> derived);

// Empties the table (a fresh run).
void reset_square_wave_table();
