#include "core/model_kernel.h"
#include "core/square_wave.h"

double square_wave_response(double a, double b, double f) {
  return square_wave_sum(make_model_kernel(a, b), f);
}
