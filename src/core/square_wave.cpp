#include <string>

#include "text/fortran_format.h"
#include "core/square_wave.h"

std::array<std::string, kSquareWaveTableLines> square_wave_table_lines;

namespace {
constexpr std::array<double, 12> kTableFrequencies{0.0, 0.5, 1.0, 1.5, 2.0, 2.5,
                                                   3.0, 4.0, 5.0, 6.0, 8.0, 10.0};
const std::string kRule(14, '-');
}  // namespace

void square_wave_table(double a, double b, std::array<std::string, kSquareWaveTableLines>& lines) {
  lines[0] = kRule;
  lines[1] = " FREQ.   MAG. ";
  lines[2] = kRule;
  for (size_t k = 0; k < kTableFrequencies.size(); ++k) {
    const double f = kTableFrequencies[k];
    std::string freq_text = format_real("(F4.1)", f);
    std::string mag_text = format_real("(F5.3)", square_wave_response(a, b, f));
    add_leading_zero(freq_text);
    add_leading_zero(mag_text);
    lines[k + 3] = " " + freq_text + "   " + mag_text + " ";
  }
  lines[15] = kRule;
}

void square_wave_table(double a, double b) {
  square_wave_table(a, b, square_wave_table_lines);
}

void reset_square_wave_table() {
  square_wave_table_lines = {};
}
