/*
 * Draws synthetic bar targets whose blur is known exactly. The layout is checked first, then every
 * object is given a cell and recorded both as a shape to draw and as an entry in the result. Only
 * after all of them fit is each shape built in the frequency domain, transformed back on its own
 * tile and added to a shared image that starts at the ground level. Noise, clamping and the
 * conversion to float come last, over the finished sum.
 */
#include "bars/bar_target.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <memory>
#include <numbers>
#include <random>
#include <stdexcept>
#include <string>

#include "core/mtf_model.h"

namespace bars {

namespace {

constexpr double kPi = std::numbers::pi;

[[nodiscard]] double sinc(double x) {
  if (std::fabs(x) < 1e-9) return 1.0;
  return std::sin(kPi * x) / (kPi * x);
}

// sin(pi N x) / sin(pi x): the sum of N unit phasors one period apart, centred.
[[nodiscard]] double dirichlet(int32_t n, double x) {
  const double s = std::sin(kPi * x);
  // Near a whole x both sines vanish, so the limit of their ratio is used. Its sign matters for an
  // even count: n = 2 at x = 1 gives -2, while n = 3 gives 3.
  if (std::fabs(s) < 1e-9) return n * std::cos(kPi * n * x) / std::cos(kPi * x);
  return std::sin(kPi * n * x) / s;
}

// The smallest 2^a 3^b 5^c at or above n: sizes FFTW transforms fast.
[[nodiscard]] int32_t transform_size(int32_t n) {
  // Starting at 1 or more matters, because 0 divides by 2 without end in the loop below. As an
  // example, 97 gives 100, since 97, 98 and 99 each keep a factor other than 2, 3 and 5.
  for (int32_t m = std::max(n, 1);; ++m) {
    int32_t r = m;
    for (int32_t p : {2, 3, 5})
      while (r % p == 0) r /= p;
    if (r == 1) return m;
  }
}

// How far the blur reaches, in pixels: past it the line spread is negligible (the model's falls
// off exponentially, at a rate of about a seventh of the frequency where M is one half).
[[nodiscard]] double blur_reach(const mtf_function& mtf) {
  // This value stands if M stays above one half up to 0.5 cycles per pixel, and gives the shortest
  // reach, 6 pixels. A crossing at 0.25 gives 12.
  double half = 0.5;
  for (int32_t i = 1; i <= 500; ++i) {
    const double rho = i * 0.001;
    if (mtf(rho) <= 0.5) {
      half = rho;
      break;
    }
  }
  return std::ceil(3.0 / half);
}

// One object to draw: N bars (or a square, N = 1 with equal sides) of level amplitude above the
// ground, centred at (cx, cy).
struct shape {
  double cx = 0.0, cy = 0.0;
  double angle = 0.0;   // radians, across
  double across = 0.0;  // one bar's width across
  double along = 0.0;
  double pitch = 0.0;  // centre to centre across
  int32_t count = 1;
  // Signed, as the bars' level less the ground's: dark bars have a negative amplitude.
  double amplitude = 0.0;
  double half_box_x = 0.0, half_box_y = 0.0;  // its bounding box's half sides
};

// Memory from fftw_malloc must go back through fftw_free, not delete or free.
struct fftw_buffer_free {
  void operator()(void* p) const { fftw_free(p); }
};

// Adds the blurred shape to the image through a tile reach pixels wider than its box.
void add_blurred(const shape& s, const mtf_function& mtf, double reach, std::vector<double>& image,
                 int32_t width, int32_t height) {
  // The tile's origin in the image; it may be negative, as the part outside is skipped when the
  // tile is added. The transform is periodic, so the reach on each side keeps the blur's tails
  // from wrapping round onto the shape.
  const auto x0 = static_cast<int32_t>(std::floor(s.cx - s.half_box_x - reach));
  const auto y0 = static_cast<int32_t>(std::floor(s.cy - s.half_box_y - reach));
  const int32_t tw = transform_size(static_cast<int32_t>(std::ceil(2.0 * (s.half_box_x + reach))) + 2);
  const int32_t th = transform_size(static_cast<int32_t>(std::ceil(2.0 * (s.half_box_y + reach))) + 2);
  // A real image has a Hermitian spectrum, so FFTW takes only the columns of non-negative
  // horizontal frequency.
  const int32_t half_w = tw / 2 + 1;
  const size_t cells = static_cast<size_t>(th) * static_cast<size_t>(half_w);
  std::unique_ptr<fftw_complex, fftw_buffer_free> spectrum(
      static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * cells)));
  std::unique_ptr<double, fftw_buffer_free> tile(
      static_cast<double*>(fftw_malloc(sizeof(double) * static_cast<size_t>(tw) * static_cast<size_t>(th))));
  if (!spectrum || !tile) throw std::bad_alloc();
  const fftw_plan plan = fftw_plan_dft_c2r_2d(th, tw, spectrum.get(), tile.get(), FFTW_ESTIMATE);

  const double cx = s.cx - x0, cy = s.cy - y0;
  const double c = std::cos(s.angle), sn = std::sin(s.angle);
  // FFTW's inverse is not normalised, hence the division by the tile's cells. At zero frequency
  // the sum is then the tile's mean: a 32 x 32 square of amplitude -0.6 on a 100 x 100 tile gives
  // -0.06144.
  const double scale = s.amplitude * s.across * s.along / (static_cast<double>(tw) * th);
  for (int32_t ky = 0; ky < th; ++ky) {
    // Rows past the middle hold the negative frequencies: with th = 8, row 5 is -3.
    const int32_t sky = ky <= th / 2 ? ky : ky - th;
    const double v = static_cast<double>(sky) / th;
    for (int32_t kx = 0; kx < half_w; ++kx) {
      fftw_complex& out = spectrum.get()[static_cast<size_t>(ky) * half_w + kx];
      // The Nyquist rows and columns are left out: the image is band-limited inside them.
      if ((tw % 2 == 0 && kx == tw / 2) || (th % 2 == 0 && ky == th / 2)) {
        out[0] = out[1] = 0.0;
        continue;
      }
      const double u = static_cast<double>(kx) / tw;
      // The frequency turned into the shape's own axes, across and along the bars. The MTF is
      // isotropic and needs only the length of (u, v).
      const double kn = u * c + v * sn;
      const double km = -u * sn + v * c;
      const double amplitude = scale * sinc(s.across * kn) * sinc(s.along * km) *
                               dirichlet(s.count, s.pitch * kn) * mtf(std::hypot(u, v));
      // This phase moves the shape from the origin to its centre, fractions of a pixel included,
      // so centres need not be rounded.
      const double phase = -2.0 * kPi * (u * cx + v * cy);
      out[0] = amplitude * std::cos(phase);
      out[1] = amplitude * std::sin(phase);
    }
  }
  fftw_execute(plan);
  fftw_destroy_plan(plan);
  for (int32_t j = 0; j < th; ++j) {
    const int32_t y = y0 + j;
    if (y < 0 || y >= height) continue;
    for (int32_t i = 0; i < tw; ++i) {
      const int32_t x = x0 + i;
      if (x < 0 || x >= width) continue;
      image[static_cast<size_t>(y) * width + x] += tile.get()[static_cast<size_t>(j) * tw + i];
    }
  }
}

[[noreturn]] void refuse(const std::string& why) {
  throw std::invalid_argument(why);
}

}  // namespace

// The parameters are captured by value, so the function may outlive the call. A rho of 0.25 at a
// pitch of 0.01 mm is looked up at 25 c/mm.
mtf_function model_mtf(double a, double b, double pitch_mm) {
  return [a, b, pitch_mm](double rho) { return core::mtf_model(a, b, rho / pitch_mm); };
}

bar_target render_bar_target(const target_layout& layout, const mtf_function& mtf) {
  if (layout.width < 16 || layout.height < 16 || layout.width > 65536 || layout.height > 65536)
    refuse("a target is 16 to 65536 pixels on each side");
  // The ranges are written as negated conditions so that a NaN, for which each comparison is
  // false, is refused too.
  if (!(layout.bright >= 0.0 && layout.bright <= 1.0 && layout.dark >= 0.0 && layout.dark <= 1.0))
    refuse("the target's levels must lie in 0 to 1");
  if (!(layout.noise >= 0.0) || !std::isfinite(layout.noise)) refuse("the noise must be 0 or more");
  if (!(layout.bar_length >= 1.0 && layout.bar_length <= 1000.0))
    refuse("the bars' length must be 1 to 1000 bar widths");
  for (const target_group& g : layout.groups) {
    if (!(g.cycles_per_pixel > 0.0 && g.cycles_per_pixel < 0.5))
      refuse("a group's frequency must lie between 0 and 0.5 cycles per pixel");
    if (g.bars < 1 || g.bars > 1000) refuse("a group has 1 to 1000 bars");
    if (!std::isfinite(g.angle_deg)) refuse("a group's angle must be a number");
  }

  const double reach = blur_reach(mtf);
  const bool dark_bars = layout.polarity == core::bar_polarity::dark_bars;
  const double ground = dark_bars ? layout.bright : layout.dark;
  const double bar_level = dark_bars ? layout.dark : layout.bright;

  bar_target target;
  target.width = layout.width;
  target.height = layout.height;
  std::vector<shape> shapes;

  // Shelf layout: the patch, then the groups, each in a cell of its box plus a margin.
  double x = 0.0, y = 0.0, row = 0.0;
  // Returns the centre of the next cell and moves the shelf on. A new row starts below the tallest
  // cell of the current one: at a width of 512, two cells of 200 share a row and the third wraps.
  // A cell too wide for an empty row doesn't wrap but is refused.
  const auto place = [&](double box_w, double box_h, double margin) {
    const double cell_w = box_w + 2.0 * margin, cell_h = box_h + 2.0 * margin;
    if (x > 0.0 && x + cell_w > layout.width) {
      x = 0.0;
      y += row;
      row = 0.0;
    }
    if (x + cell_w > layout.width || y + cell_h > layout.height)
      refuse("the groups do not fit in " + std::to_string(layout.width) + " x " +
             std::to_string(layout.height) + " pixels");
    const double cx = x + cell_w / 2.0, cy = y + cell_h / 2.0;
    x += cell_w;
    row = std::max(row, cell_h);
    return std::pair{cx, cy};
  };

  const double side = std::max(32.0, std::round(std::min(layout.width, layout.height) / 6.0));
  {
    const auto [cx, cy] = place(side, side, std::max(reach, 8.0));
    shape s;
    s.cx = cx;
    s.cy = cy;
    // With a count of 1 the Dirichlet factor is 1, so the pitch has no effect here.
    s.across = s.along = s.pitch = side;
    s.amplitude = bar_level - ground;
    s.half_box_x = s.half_box_y = side / 2.0;
    shapes.push_back(s);
    target.patch = {cx, cy, side, bar_level};
  }
  for (const target_group& g : layout.groups) {
    // A bar is half a period. At 0.1 cycles per pixel it is 5 pixels wide, and three bars with
    // their two gaps span 25.
    const double bar = 1.0 / (2.0 * g.cycles_per_pixel);
    const double across = (2.0 * g.bars - 1.0) * bar, along = layout.bar_length * bar;
    const double angle = g.angle_deg * kPi / 180.0;
    const double c = std::fabs(std::cos(angle)), sn = std::fabs(std::sin(angle));
    const double box_w = c * across + sn * along, box_h = sn * across + c * along;
    // At least one period of ground is left beyond the outer bars' edges, which for upright bars
    // is as far as the flank windows of find_bar_chains reach.
    const auto [cx, cy] = place(box_w, box_h, std::max({reach, 2.0 * bar, 8.0}));
    shape s;
    s.cx = cx;
    s.cy = cy;
    s.angle = angle;
    s.across = bar;
    s.along = along;
    s.pitch = 2.0 * bar;
    s.count = g.bars;
    s.amplitude = bar_level - ground;
    s.half_box_x = box_w / 2.0;
    s.half_box_y = box_h / 2.0;
    shapes.push_back(s);
    // Reported angles are folded into (-90, 90], as a half turn leaves the bars unchanged: 135
    // becomes -45 and -90 becomes 90.
    double a = g.angle_deg;
    while (a <= -90.0) a += 180.0;
    while (a > 90.0) a -= 180.0;
    target.groups.push_back({cx, cy, a, g.bars, g.cycles_per_pixel, across, along, layout.polarity});
  }

  const size_t pixels = static_cast<size_t>(layout.width) * static_cast<size_t>(layout.height);
  std::vector<double> image(pixels, ground);
  for (const shape& s : shapes) add_blurred(s, mtf, reach, image, layout.width, layout.height);

  target.value.resize(pixels);
  std::mt19937_64 random(layout.seed);
  // The half added to the 53 random bits keeps the result above 0, so the logarithm below stays
  // finite.
  const auto uniform = [&random] { return (static_cast<double>(random() >> 11) + 0.5) * 0x1.0p-53; };
  // Each pair of draws serves two neighbouring pixels; with an odd number of pixels the last n1
  // goes unused.
  for (size_t i = 0; i < pixels; i += 2) {
    double n0 = 0.0, n1 = 0.0;
    if (layout.noise > 0.0) {
      const double r = layout.noise * std::sqrt(-2.0 * std::log(uniform()));
      const double t = 2.0 * kPi * uniform();
      n0 = r * std::cos(t);
      n1 = r * std::sin(t);
    }
    // The clamp also cuts the overshoot that band-limiting can leave beside edges when a level is
    // close to 0 or 1.
    target.value[i] = static_cast<float>(std::clamp(image[i] + n0, 0.0, 1.0));
    if (i + 1 < pixels) target.value[i + 1] = static_cast<float>(std::clamp(image[i + 1] + n1, 0.0, 1.0));
  }
  return target;
}

}  // namespace bars
