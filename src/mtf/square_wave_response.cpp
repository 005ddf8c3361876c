#include "mtf/mtf_model.h"
#include "mtf/square_wave.h"

double square_wave_response(double a, double b, double f) {
  if (f == 0.0) return 1.0;
  double sum = 0.0;
  double sign = 1.0;
  double k = 1.0;
  for (int j = 0; j < kSquareWaveHarmonics; ++j) {
    sum = mtf_model(a, b, k * f) * sign / k + sum;
    sign = -sign;
    k += 2.0;
  }
  return sum * kFourOverPi;
}
