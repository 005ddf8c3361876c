// What a camera records across a bar target of infinitely many bars: the square wave of f
// cycles/mm (bright bars of 1 on 0, one bar centred at x = 0, bars and gaps equally wide)
// seen through the model MTF.
#pragma once

#include <span>

namespace core {

// target[i]: the pattern at x[i] in mm (1 on a bar, 0 between; a bar's edges count as bar).
// image[i]: the pattern through the model, 1/2 + (2/pi) sum over the first 100 odd harmonics k
// of (-1)^j M(k f) / k cos(2 pi k f x[i]) with the square-wave response's harmonics, so that
// image(0) - image(1 / (2 f)) is S(f). At f = 0 both are 1 (one bar without edges).
void square_wave_profile(double a, double b, double f, std::span<const double> x, std::span<double> target,
                         std::span<double> image);

}  // namespace core
