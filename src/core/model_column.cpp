#include "core/model_column.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/mtf_model.h"
#include "core/regrouped_series.h"
#include "core/vector_lanes.h"

// The vectors below are passed only between always-inlined functions (see regrouped_series.cpp).
#if defined(__clang__)
#if __has_warning("-Wpsabi")
#pragma clang diagnostic ignored "-Wpsabi"
#endif
#elif defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace core {

namespace {

#define ALWAYS_INLINE __attribute__((always_inline)) inline

// 2^(j/32), j = 0 ... 32: a part of 26 significant bits (so that its product with a 26-bit
// number is exact) and the rest, from 60-digit decimal arithmetic.
constexpr double kPowerHigh[] = {
    0x1.0000000000000p+0, 0x1.059b0d0000000p+0, 0x1.0b55870000000p+0, 0x1.11301d0000000p+0,
    0x1.172b840000000p+0, 0x1.1d48730000000p+0, 0x1.2387a70000000p+0, 0x1.29e9df8000000p+0,
    0x1.306fe08000000p+0, 0x1.371a738000000p+0, 0x1.3dea650000000p+0, 0x1.44e0860000000p+0,
    0x1.4bfdad8000000p+0, 0x1.5342b58000000p+0, 0x1.5ab07e0000000p+0, 0x1.6247eb0000000p+0,
    0x1.6a09e68000000p+0, 0x1.71f75e8000000p+0, 0x1.7a11470000000p+0, 0x1.8258998000000p+0,
    0x1.8ace540000000p+0, 0x1.93737b0000000p+0, 0x1.9c49180000000p+0, 0x1.a5503b0000000p+0,
    0x1.ae89f98000000p+0, 0x1.b7f76f0000000p+0, 0x1.c199be0000000p+0, 0x1.cb720e0000000p+0,
    0x1.d5818e0000000p+0, 0x1.dfc9730000000p+0, 0x1.ea4afa0000000p+0, 0x1.f507658000000p+0,
    0x1.0000000000000p+1,
};
constexpr double kPowerLow[] = {
    0x0.0p+0,
    0x1.8ac2ba1d73e2ap-27,
    -0x1.833b784eb3a37p-27,
    0x1.25b50a4ebbf1bp-32,
    -0x1.c15742919041cp-27,
    0x1.68b9aa7805b80p-28,
    -0x1.8a9dc7993e052p-28,
    -0x1.70108f69ed175p-27,
    0x1.18db8a96f46adp-27,
    -0x1.8aac6ab1d7560p-29,
    -0x1.f6e5eee525f6fp-27,
    0x1.8624b40c4dbd0p-30,
    -0x1.64eaec715e343p-27,
    -0x1.62b07e20f57c4p-28,
    -0x1.5bd5eb539b67fp-27,
    0x1.d2ac258f87d03p-31,
    -0x1.80c4336f74d05p-28,
    0x1.d8bee7ba46e1ep-29,
    0x1.f580c36bea881p-27,
    0x1.4cce128acf88bp-28,
    0x1.15506dadd3e2bp-27,
    0x1.9b8bc9e8a0388p-29,
    0x1.51f8480e3e236p-27,
    0x1.1f12ae45a1225p-27,
    0x1.5ad3ad5e8734dp-28,
    0x1.7daf237553d84p-27,
    -0x1.3d56b1eeef9a7p-27,
    -0x1.8837cb757e1a1p-27,
    -0x1.822dbc6d12fd3p-27,
    0x1.bdcdaf5cb4656p-27,
    0x1.52486cc2c7b9dp-27,
    0x1.b722a033a7c26p-27,
    0x0.0p+0,
};
// ln 2 / 32 in two parts, the first of 36 significant bits (times k below 2^16 exact).
constexpr double kStepHigh = 0x1.62e42fefa0000p-6;
constexpr double kStepLow = 0x1.cf79abc9e3b3ap-45;
constexpr double kStepsPerUnit = 0x1.71547652b82fep+5;  // 32 / ln 2

constexpr double kRoundingShift = 6755399441055744.0;  // 1.5 * 2^52: adding it rounds to a whole number
constexpr double kSplitter = 134217729.0;              // 2^27 + 1: Veltkamp's split into 26 + 27 bits
constexpr double kGuardArgument = 700.0;               // mtf_model's
constexpr double kModelFloor = 1.0E-300;               // mtf_model's
// The largest exponent of the vector path, a multiple of 1/2: at most 16 products and a root.
constexpr double kMostExponent = 16.5;
// How near (in ulps) to a midpoint an exponential's value before its rounding may lie before the
// sample goes to mtf_model: libm's 0.011 beyond half an ulp, our own error (under 0.003 ulps, see
// exp_pair) and room.
constexpr double kExpMargin = 0.014;
// The same for the power: libm's pow is within 0.511 ulps plus the error of its logarithm carried
// through B ln s (a relative 1.5 2^-68 of it, 4.6e-5 ulps per unit), and |B ln s| <= B x since
// ln cosh x <= x. Our own power is exact to 2^-100. At most 0.045, pow's whole bound of 0.54 ulps.
constexpr double kPowMargin = 0.012;
constexpr double kPowMarginPerUnit = 5e-5;
constexpr double kMostPowMargin = 0.045;
// From this argument on e^-x is under 2^-60 e^x, so e^x + e^-x rounds to e^x whatever the last bit
// of e^-x: its closeness to a midpoint does not matter.
constexpr double kLoneExponential = 21.0;
// Below this the products of the power are no longer exact (their low parts underflow): such
// values (and sech values) are asked of pow itself.
constexpr double kLeastExact = 0x1.0p-900;

// Samples handed to the vectors at a time (a whole number of vectors).
constexpr size_t kBatch = 256;

// What a sample needs after the vectors (else nothing).
constexpr long long kWholeModel = 1;  // an exponential near a midpoint: mtf_model itself
constexpr long long kPowerOnly = 2;   // the power near a midpoint or too small: pow of the column's sech

// The exponent B = whole + (half ? 1/2 : 0).
struct power_parts {
  int32_t whole;
  bool half;
};

template <int kLanes>
struct model_lanes {
  typedef typename vector_lanes<kLanes>::lanes lanes;
  typedef typename vector_lanes<kLanes>::lane_bits lane_bits;
  typedef typename vector_lanes<kLanes>::lane_word lane_word;

  static ALWAYS_INLINE lanes splat(double v) { return lanes{} + v; }
  static ALWAYS_INLINE lanes bits_to_lanes(lane_bits b) { return reinterpret_cast<lanes>(b); }
  static ALWAYS_INLINE lane_bits lanes_to_bits(lanes v) { return reinterpret_cast<lane_bits>(v); }
  static ALWAYS_INLINE lanes select(lane_bits mask, lanes yes, lanes no) {
    return bits_to_lanes((lanes_to_bits(yes) & mask) | (lanes_to_bits(no) & ~mask));
  }
  static ALWAYS_INLINE lanes magnitude(lanes v) {
    return bits_to_lanes(lanes_to_bits(v) & 0x7fffffffffffffffLL);
  }

  // hi + lo = a + b exactly for |a| >= |b| (Dekker).
  static ALWAYS_INLINE void fast_two_sum(lanes a, lanes b, lanes& hi, lanes& lo) {
    hi = a + b;
    lo = b - (hi - a);
  }
  // hi + lo = a + b exactly (Knuth).
  static ALWAYS_INLINE void two_sum(lanes a, lanes b, lanes& hi, lanes& lo) {
    hi = a + b;
    const lanes bb = hi - a;
    lo = (a - (hi - bb)) + (b - bb);
  }
  // a = hi + lo with hi of 26 significant bits and lo of at most 27.
  static ALWAYS_INLINE void split(lanes a, lanes& hi, lanes& lo) {
    const lanes c = a * kSplitter;
    hi = c - (c - a);
    lo = a - hi;
  }
  // hi + lo = a b exactly where no part underflows (Dekker; the file is built without contraction).
  static ALWAYS_INLINE void two_product(lanes a, lanes b, lanes& hi, lanes& lo) {
    hi = a * b;
    lanes ah, al, bh, bl;
    split(a, ah, al);
    split(b, bh, bl);
    lo = ((ah * bh - hi) + ah * bl + al * bh) + al * bl;
  }
  // (h, l) = (ah + al)(bh + bl) within 2^-104 relative, normalised.
  static ALWAYS_INLINE void product(lanes ah, lanes al, lanes bh, lanes bl, lanes& h, lanes& l) {
    lanes ph, pl;
    two_product(ah, bh, ph, pl);
    fast_two_sum(ph, pl + (ah * bl + al * bh), h, l);
  }

  static ALWAYS_INLINE lanes gather(const double* table, lane_bits index) {
    lanes v;
    for (int l = 0; l < kLanes; ++l) v[l] = table[index[l]];
    return v;
  }

  // Whether a value rounded to r (a normal number from 2^-971 up) with the exact remainder rest
  // (|rest| <= half an ulp of r) lies within margin ulps of a midpoint between two doubles. Below a
  // power of two the ulp is half the one above, so there the midpoint is a quarter of r's ulp away.
  static ALWAYS_INLINE lane_bits near_midpoint(lanes r, lanes rest, lanes margin) {
    const lane_bits bits = lanes_to_bits(r);
    // 2^52 / 2^e for r = 2^e (1 + f): the remainder in ulps of r.
    const lanes per_ulp = bits_to_lanes((2046 + 52 - ((bits >> 52) & 0x7ff)) << 52);
    const lanes ulps = magnitude(rest) * per_ulp;
    const lane_bits below_power_of_two = ((bits & 0x000fffffffffffffLL) == 0) & (rest < 0.0);
    return (ulps > 0.5 - margin) | (below_power_of_two & (ulps > 0.25 - 0.5 * margin));
  }

  // e^(sign rh) 2^(j/32) as value + rest, from the shared parts of exp_pair.
  static ALWAYS_INLINE void scaled_exponential(lanes t_high, lanes t_low, lanes r_high, lanes r_low, lanes rh,
                                               lanes tail, lanes& value, lanes& rest) {
    lanes s1, s2;
    fast_two_sum(t_high, t_high * r_high, s1, s2);
    const lanes small = ((t_low + t_high * r_low) + t_high * tail) + t_low * (rh + tail);
    fast_two_sum(s1, s2 + small, value, rest);
  }

  // e^x and e^-x for 0 <= x < 700, rounded to nearest, with near set where either value before
  // that rounding lies within kExpMargin ulps of a midpoint (e^-x only below kLoneExponential).
  // x = k ln2/32 + r, |r| <= ln2/64 + 1e-15: k from x, r = (x - k C1) - k C2 as rh + rl, where
  // x - k C1 is exact (k C1 has at most 52 bits, and Sterbenz) and k C2 with its rounding and the
  // rest of ln2/32 is off by under 4e-24; -x = -k ln2/32 - r the same with every part negated
  // exactly. e^r = 1 + r + q with q = r^2/2 + ... + r^7/5040 (rest under 1e-21) in doubles
  // (|q| <= 6e-5: its roundings under 3e-20), e^-r the same with the odd powers negated, T =
  // 2^(j/32) = Th + Tl (Th 26 bits), and T e^r = Th + Th rh + [Th rl' + Th q + Tl (1 + r + q)] with
  // Th rh exact (rh the first 26 bits of r): the bracket, under 3e-4, rounds by under 1e-19, so the
  // value before the last rounding is within 0.002 ulps of the exponential. -k = 32 (-q - 1) +
  // (32 - j) takes the table's last entry 2^(32/32) for j = 0.
  static ALWAYS_INLINE void exp_pair(lanes x, lanes& up, lanes& down, lane_bits& near) {
    const lanes shifted = x * kStepsPerUnit + kRoundingShift;
    const lanes kf = shifted - kRoundingShift;
    const lane_bits k = lanes_to_bits(shifted) - lanes_to_bits(splat(kRoundingShift));  // 0 <= k < 2^16
    const lane_bits j = k & 31;
    const lane_bits q = reinterpret_cast<lane_bits>(reinterpret_cast<lane_word>(k) >> 5);
    lanes rh, rl;
    two_sum(x - kf * kStepHigh, -(kf * kStepLow), rh, rl);
    const lanes r2 = rh * rh;
    lanes even = splat(1.0 / 720.0);
    even = even * r2 + 1.0 / 24.0;
    even = even * r2 + 0.5;
    lanes odd = splat(1.0 / 5040.0);
    odd = odd * r2 + 1.0 / 120.0;
    odd = odd * r2 + 1.0 / 6.0;
    const lanes even_part = r2 * even, odd_part = r2 * rh * odd, cross = rl * rh;
    lanes r_high, r_low;
    split(rh, r_high, r_low);
    lanes up_value, up_rest, down_value, down_rest;
    scaled_exponential(gather(kPowerHigh, j), gather(kPowerLow, j), r_high, r_low, rh,
                       (rl + cross) + (even_part + odd_part), up_value, up_rest);
    const lane_bits mirror = 32 - j;
    scaled_exponential(gather(kPowerHigh, mirror), gather(kPowerLow, mirror), -r_high, -r_low, -rh,
                       (cross - rl) + (even_part - odd_part), down_value, down_rest);
    const lanes margin = splat(kExpMargin);
    near = near_midpoint(up_value, up_rest, margin) |
           (near_midpoint(down_value, down_rest, margin) & (x < kLoneExponential));
    up = up_value * bits_to_lanes((q + 1023) << 52);
    down = down_value * bits_to_lanes((1023 - 1 - q) << 52);
  }

  // s^B for 0 < s <= 1 as value + rest within 2^-100 relative (where s^B is from kLeastExact up):
  // binary powering in double-double, times the root as r + (s - r^2) / 2r (r^2 exact, s - r^2
  // within an ulp of its own size, so the root within 2^-104).
  static ALWAYS_INLINE void power(lanes s, power_parts b, lanes& value, lanes& rest) {
    lanes h = splat(1.0), l{};
    bool any = false;
    lanes square = s, square_low{};
    for (int32_t left = b.whole; left > 0;) {
      if (left & 1) {
        if (any) {
          product(h, l, square, square_low, h, l);
        } else {
          h = square;
          l = square_low;
          any = true;
        }
      }
      left >>= 1;
      if (left > 0) product(square, square_low, square, square_low, square, square_low);
    }
    if (b.half) {
      lanes r;
      for (int i = 0; i < kLanes; ++i) r[i] = __builtin_sqrt(s[i]);
      lanes rr, rr_low;
      two_product(r, r, rr, rr_low);
      const lanes r_low = ((s - rr) - rr_low) / (r + r);
      if (any) {
        product(h, l, r, r_low, h, l);
      } else {
        h = r;
        l = r_low;
      }
    }
    fast_two_sum(h, l, value, rest);
  }

  // mtf_model(a, b, f) for each lane as x = |a f|, the sech it takes in s, and the lanes that
  // still need mtf_model (whole) or pow (power_only).
  static ALWAYS_INLINE lanes model(lanes x, double b, power_parts parts, lanes& s, lane_bits& whole,
                                   lane_bits& power_only) {
    const lane_bits inside = x < kGuardArgument;  // false for NaN too
    const lanes xs = select(inside, x, lanes{});
    lanes up, down;
    lane_bits near_exp;
    exp_pair(xs, up, down, near_exp);
    s = 2.0 / (up + down);
    lanes value, rest;
    power(s, parts, value, rest);
    lanes margin = kPowMargin + xs * (kPowMarginPerUnit * b);
    margin = select(margin < kMostPowMargin, margin, splat(kMostPowMargin));
    const lane_bits tiny = (s < kLeastExact) | (value < kLeastExact);
    const lane_bits near_pow = tiny | near_midpoint(select(tiny, splat(1.0), value), rest, margin);
    whole = inside & near_exp;
    power_only = inside & ~near_exp & near_pow;
    return select(inside & (value > kModelFloor), value, lanes{});
  }

  // kBatch arguments in, their values, sechs and what each still needs out (all arrays of kBatch;
  // the lanes past count compute on whatever they hold and are not read).
  static ALWAYS_INLINE void column(const double* x, size_t count, double b, double* out, double* sech,
                                   long long* recheck) {
    const power_parts parts{static_cast<int32_t>(b), b != std::floor(b)};
    for (size_t base = 0; base < count; base += kLanes) {
      lanes xs;
      std::memcpy(&xs, x + base, sizeof xs);
      lanes s;
      lane_bits whole, power_only;
      const lanes m = model(xs, b, parts, s, whole, power_only);
      const lane_bits need = (whole & kWholeModel) | (power_only & kPowerOnly);
      std::memcpy(out + base, &m, sizeof m);
      std::memcpy(sech + base, &s, sizeof s);
      std::memcpy(recheck + base, &need, sizeof need);
    }
  }
};

using column_entry = void (*)(const double*, size_t, double, double*, double*, long long*);

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__) && !defined(__EMSCRIPTEN__)
#define MTF_X86_TARGETS 1
__attribute__((target("avx2"))) void column_avx2(const double* x, size_t count, double b, double* out,
                                                 double* sech, long long* recheck) {
  model_lanes<4>::column(x, count, b, out, sech, recheck);
}
#endif
void column_baseline(const double* x, size_t count, double b, double* out, double* sech, long long* recheck) {
  model_lanes<2>::column(x, count, b, out, sech, recheck);
}

column_entry column_entry_of(std::string_view target) {
#ifdef MTF_X86_TARGETS
  // AVX-512 processors run the AVX2 code too: GCC splits this code's 8-lane comparisons into
  // scalar ones (measured 1.7 times slower than 4 lanes).
  if (target == "avx512f" || target == "avx2") return &column_avx2;
#endif
  (void)target;
  return &column_baseline;
}

// The exponents the vectors take: multiples of 1/2 from 0 to kMostExponent, for a finite A.
bool takes_vectors(double a, double b) {
  return std::isfinite(a) && b >= 0.0 && b <= kMostExponent && 2.0 * b == std::floor(2.0 * b);
}

}  // namespace

void model_column(double a, double b, std::span<const double> freq, std::span<double> model) {
  if (!takes_vectors(a, b)) {
    for (size_t i = 0; i < freq.size(); ++i) model[i] = mtf_model(a, b, freq[i]);
    return;
  }
  // Chosen once for the processor, the same for the whole process.
  static const column_entry entry = column_entry_of(regrouped::vector_target());
  std::array<double, kBatch> x{}, column{}, sech{};
  std::array<long long, kBatch> recheck{};
  for (size_t start = 0; start < freq.size(); start += kBatch) {
    const size_t count = std::min(kBatch, freq.size() - start);
    for (size_t i = 0; i < count; ++i) x[i] = std::fabs(a * freq[start + i]);
    entry(x.data(), count, b, column.data(), sech.data(), recheck.data());
    for (size_t i = 0; i < count; ++i) {
      model[start + i] = column[i];
      if (recheck[i] == kWholeModel) {
        model[start + i] = mtf_model(a, b, freq[start + i]);
      } else if (recheck[i] == kPowerOnly) {
        // mtf_model's last two steps on its own sech.
        const double m = std::pow(sech[i], b);
        model[start + i] = m <= kModelFloor ? 0.0 : m;
      }
    }
  }
}

}  // namespace core
