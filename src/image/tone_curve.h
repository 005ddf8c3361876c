// From an encoded sample to a linear intensity: the sRGB curve, a power, or a measured table
// interpolated monotonically.
#pragma once

#include <string>
#include <vector>

#include "image/read_options.h"

namespace image {

// IEC 61966-2-1, encoded in 0..1.
[[nodiscard]] double srgb_to_linear(double encoded);

// A monotone cubic through the points (Fritsch-Carlson slopes), so a measured curve that never
// falls is never made to fall between its points; held at the end values outside them.
class monotone_table {
 public:
  // x strictly increasing, y monotone, at least two points (oecf_from_text checks both).
  monotone_table(std::vector<double> x, std::vector<double> y);
  [[nodiscard]] double operator()(double x) const;

 private:
  std::vector<double> x_, y_, slope_;
};

// A linearisation made concrete for one file.
class tone_curve {
 public:
  // eight_bit: the file holds 8 bits a sample or fewer (sRGB is then the default).
  // default_text: the report's words for the default that is not sRGB ("linear (16-bit default)").
  tone_curve(const linearisation& curve, bool eight_bit, std::string default_text);
  // normalised: the sample over its full scale (0..1; the stored value for a float);
  // stored: the sample as stored, which an OECF table is written in.
  [[nodiscard]] double operator()(double normalised, double stored) const;
  // True when the default of a file that is not 8-bit applies (the value stays as it is).
  [[nodiscard]] bool is_default_linear() const { return kind_ == kind::linear; }
  [[nodiscard]] const std::string& description() const { return description_; }

 private:
  enum class kind { linear, power, srgb, table };
  kind kind_ = kind::linear;
  double exponent_ = 1.0;
  std::vector<monotone_table> table_;  // one, for kind::table
  std::string description_;
};

}  // namespace image
