#include "core/model_column.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/mtf_model.h"
#include "core/regrouped_series.h"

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
// ln(1 + i/64), i = 0 ... 63: the nearest double and the rest.
constexpr double kLogHigh[] = {
    0x0.0p+0,
    0x1.fc0a8b0fc03e4p-7,
    0x1.f829b0e783300p-6,
    0x1.77458f632dcfcp-5,
    0x1.f0a30c01162a6p-5,
    0x1.341d7961bd1d1p-4,
    0x1.6f0d28ae56b4cp-4,
    0x1.a926d3a4ad563p-4,
    0x1.e27076e2af2e6p-4,
    0x1.0d77e7cd08e59p-3,
    0x1.29552f81ff523p-3,
    0x1.44d2b6ccb7d1ep-3,
    0x1.5ff3070a793d4p-3,
    0x1.7ab890210d909p-3,
    0x1.9525a9cf456b4p-3,
    0x1.af3c94e80bff3p-3,
    0x1.c8ff7c79a9a22p-3,
    0x1.e27076e2af2e6p-3,
    0x1.fb9186d5e3e2bp-3,
    0x1.0a324e27390e3p-2,
    0x1.1675cababa60ep-2,
    0x1.22941fbcf7966p-2,
    0x1.2e8e2bae11d31p-2,
    0x1.3a64c556945eap-2,
    0x1.4618bc21c5ec2p-2,
    0x1.51aad872df82dp-2,
    0x1.5d1bdbf5809cap-2,
    0x1.686c81e9b14afp-2,
    0x1.739d7f6bbd007p-2,
    0x1.7eaf83b82afc3p-2,
    0x1.89a3386c1425bp-2,
    0x1.947941c2116fbp-2,
    0x1.9f323ecbf984cp-2,
    0x1.a9cec9a9a084ap-2,
    0x1.b44f77bcc8f63p-2,
    0x1.beb4d9da71b7cp-2,
    0x1.c8ff7c79a9a22p-2,
    0x1.d32fe7e00ebd5p-2,
    0x1.dd46a04c1c4a1p-2,
    0x1.e744261d68788p-2,
    0x1.f128f5faf06edp-2,
    0x1.faf588f78f31fp-2,
    0x1.02552a5a5d0ffp-1,
    0x1.0723e5c1cdf40p-1,
    0x1.0be72e4252a83p-1,
    0x1.109f39e2d4c97p-1,
    0x1.154c3d2f4d5eap-1,
    0x1.19ee6b467c96fp-1,
    0x1.1e85f5e7040d0p-1,
    0x1.23130d7bebf43p-1,
    0x1.2795e1289b11bp-1,
    0x1.2c0e9ed448e8cp-1,
    0x1.307d7334f10bep-1,
    0x1.34e289d9ce1d3p-1,
    0x1.393e0d3562a1ap-1,
    0x1.3d9026a7156fbp-1,
    0x1.41d8fe84672aep-1,
    0x1.4618bc21c5ec2p-1,
    0x1.4a4f85db03ebbp-1,
    0x1.4e7d811b75bb1p-1,
    0x1.52a2d265bc5abp-1,
    0x1.56bf9d5b3f399p-1,
    0x1.5ad404c359f2dp-1,
    0x1.5ee02a9241675p-1,
};
constexpr double kLogLow[] = {
    0x0.0p+0,
    -0x1.83092c59642a1p-62,
    0x1.33e3f04f1ef23p-60,
    0x1.18d3ca87b9296p-59,
    0x1.85f325c5bbacdp-59,
    -0x1.b599f227becbbp-58,
    -0x1.906d99184b992p-58,
    0x1.942f48aa70ea9p-58,
    -0x1.61578001e0162p-60,
    0x1.9a5dc5e9030acp-57,
    0x1.301771c407dbfp-57,
    0x1.9f4f6543e1f88p-57,
    -0x1.bc60efafc6f6ep-58,
    0x1.be36b2d6a0608p-59,
    0x1.d904c1d4e2e26p-57,
    -0x1.398cff3641985p-58,
    -0x1.4f689f8434012p-57,
    -0x1.61578001e0162p-59,
    -0x1.caaae64f21acbp-57,
    0x1.7dcfde8061c03p-56,
    0x1.ce63eab883717p-61,
    -0x1.76f5eb09628afp-56,
    -0x1.8f4cdb95ebdf9p-56,
    -0x1.c68651945f97cp-57,
    0x1.f42decdeccf1dp-56,
    0x1.3927ac19f55e3p-59,
    0x1.4236383dc7fe1p-56,
    -0x1.ddea0f7f58e3dp-57,
    -0x1.8c76ceb014b04p-56,
    0x1.92ce979ed2950p-56,
    -0x1.29639dfbbf0fbp-56,
    -0x1.16cc8bae0bbe4p-56,
    -0x1.a92e513217f5cp-59,
    -0x1.cadec02b436afp-56,
    -0x1.cd04495459c78p-56,
    -0x1.0f3c590a887cap-59,
    -0x1.4f689f8434012p-56,
    0x1.877b232fafa37p-56,
    -0x1.0467656d8b892p-56,
    -0x1.c825c90c344b9p-58,
    -0x1.328df13bb38c3p-56,
    -0x1.328260d8abca0p-57,
    -0x1.cb1cb51408c00p-56,
    0x1.395e58e2445bbp-55,
    -0x1.259da11330801p-55,
    -0x1.0e09b27a4373ap-60,
    -0x1.59c33171a6876p-55,
    -0x1.9d1a11443f10cp-56,
    0x1.ef62cd2f9f1e3p-56,
    -0x1.f48725e374d6ep-55,
    -0x1.487c0c246978ep-57,
    -0x1.1a158f3917586p-55,
    0x1.fb590a1f566dap-57,
    0x1.6eb92d885ce4fp-57,
    -0x1.58eef67f2483ap-55,
    -0x1.6fef670bd4b62p-55,
    0x1.9192f30bd1806p-55,
    0x1.f42decdeccf1dp-55,
    0x1.13dfa3d3761b6p-60,
    -0x1.8d3d9ea6e9ea9p-55,
    -0x1.1883750ea4d0ap-57,
    0x1.0471885cd8ff3p-55,
    -0x1.35955683f7196p-59,
    0x1.c358257f49082p-55,
};
// ln 2 / 32 in two parts, the first of 36 significant bits (times k below 2^16 exact); ln 2 in
// two parts, the first of 42 bits (times an exponent of 11 bits exact).
constexpr double kStepHigh = 0x1.62e42fefa0000p-6;
constexpr double kStepLow = 0x1.cf79abc9e3b3ap-45;
constexpr double kStepsPerUnit = 0x1.71547652b82fep+5;  // 32 / ln 2
constexpr double kLn2High = 0x1.62e42fefa3800p-1;
constexpr double kLn2Low = 0x1.ef35793c76730p-45;

constexpr double kRoundingShift = 6755399441055744.0;  // 1.5 * 2^52: adding it rounds to a whole number
constexpr double kSplitter = 134217729.0;              // 2^27 + 1: Veltkamp's split into 26 + 27 bits
constexpr double kGuardArgument = 700.0;               // mtf_model's
constexpr double kModelFloor = 1.0E-300;               // mtf_model's
// Exponents from 0 to this take the vector path: B times the logarithm's error stays under 2^-63.
constexpr double kMostExponent = 64.0;
// How near (in ulps) to a midpoint the value before its rounding may lie before the sample goes to
// mtf_model: libm's 0.011 (exp) and 0.04 (pow) beyond half an ulp, our own error (under 0.003 ulps,
// see exp_rounded) and room.
constexpr double kExpMargin = 0.014;
constexpr double kPowMargin = 0.044;

template <int kLanes>
struct lane_types;
#define MTF_LANE_TYPES(n)                                              \
  template <>                                                          \
  struct lane_types<n> {                                               \
    typedef double lanes __attribute__((vector_size(8 * (n))));        \
    typedef long long lane_bits __attribute__((vector_size(8 * (n)))); \
  };
MTF_LANE_TYPES(2)
MTF_LANE_TYPES(4)
MTF_LANE_TYPES(8)
#undef MTF_LANE_TYPES

template <int kLanes>
struct model_lanes {
  typedef typename lane_types<kLanes>::lanes lanes;
  typedef typename lane_types<kLanes>::lane_bits lane_bits;

  static ALWAYS_INLINE lanes splat(double v) { return lanes{} + v; }
  static ALWAYS_INLINE lanes bits_to_lanes(lane_bits b) { return reinterpret_cast<lanes>(b); }
  static ALWAYS_INLINE lane_bits lanes_to_bits(lanes v) { return reinterpret_cast<lane_bits>(v); }
  static ALWAYS_INLINE lanes select(lane_bits mask, lanes yes, lanes no) {
    return bits_to_lanes((lanes_to_bits(yes) & mask) | (lanes_to_bits(no) & ~mask));
  }
  static ALWAYS_INLINE lanes magnitude(lanes v) {
    return bits_to_lanes(lanes_to_bits(v) & 0x7fffffffffffffffLL);
  }

  // hi + lo = a + b exactly (Knuth), and with |a| >= |b| (Dekker).
  static ALWAYS_INLINE void two_sum(lanes a, lanes b, lanes& hi, lanes& lo) {
    hi = a + b;
    const lanes bb = hi - a;
    lo = (a - (hi - bb)) + (b - bb);
  }
  static ALWAYS_INLINE void fast_two_sum(lanes a, lanes b, lanes& hi, lanes& lo) {
    hi = a + b;
    lo = b - (hi - a);
  }
  // a = hi + lo with hi of 26 significant bits and lo of at most 27.
  static ALWAYS_INLINE void split(lanes a, lanes& hi, lanes& lo) {
    const lanes c = a * kSplitter;
    hi = c - (c - a);
    lo = a - hi;
  }
  // hi + lo = a b exactly (Dekker; no fused multiply-add, the file is built without contraction).
  static ALWAYS_INLINE void two_product(lanes a, lanes b, lanes& hi, lanes& lo) {
    hi = a * b;
    lanes ah, al, bh, bl;
    split(a, ah, al);
    split(b, bh, bl);
    lo = ((ah * bh - hi) + ah * bl + al * bh) + al * bl;
  }

  static ALWAYS_INLINE lanes gather(const double* table, lane_bits index) {
    lanes v;
    for (int l = 0; l < kLanes; ++l) v[l] = table[index[l]];
    return v;
  }

  // Whether a value rounded to r with the exact remainder rest (|rest| <= half an ulp of r) lies
  // within margin ulps of a midpoint between two doubles. Below a power of two the ulp is half the
  // one above, so there the midpoint is a quarter of r's ulp away.
  static ALWAYS_INLINE lane_bits near_midpoint(lanes r, lanes rest, double margin) {
    const lane_bits bits = lanes_to_bits(r);
    // 2^52 / 2^e for r = 2^e (1 + f), e near 0 here: the remainder in ulps of r.
    const lanes per_ulp = bits_to_lanes((2046 + 52 - ((bits >> 52) & 0x7ff)) << 52);
    const lanes ulps = magnitude(rest) * per_ulp;
    const lane_bits below_power_of_two = ((bits & 0x000fffffffffffffLL) == 0) & (rest < 0.0);
    return (ulps > 0.5 - margin) | (below_power_of_two & (ulps > 0.25 - 0.5 * margin));
  }

  // e^(th + tl) for -700 <= th <= 700, |tl| < 1e-12, rounded to nearest, with near set where the
  // value before that rounding lies within margin ulps of a midpoint.
  // th + tl = k ln2/32 + r, |r| <= ln2/64 + 1e-12: k from th, r = (th - k C1) - k C2 + tl, where
  // th - k C1 is exact (k C1 has at most 52 bits, and Sterbenz) and k C2 with its rounding and the
  // rest of ln2/32 is off by under 4e-24. e^r = 1 + r + q with q = r^2/2 + ... + r^7/5040 (rest
  // under 1e-21) in doubles (|q| <= 6e-5: its roundings under 3e-20), T = 2^(j/32) = Th + Tl
  // (Th 26 bits), and T e^r = Th + Th rh + [Th rl' + Th q + Tl (1 + r + q)] with Th rh exact (rh
  // the first 26 bits of r): the bracket, under 3e-4, rounds by under 1e-19, so the value before
  // the last rounding is within 0.002 ulps of e^(th + tl).
  static ALWAYS_INLINE lanes exp_rounded(lanes th, lanes tl, double margin, lane_bits& near) {
    const lanes shifted = th * kStepsPerUnit + kRoundingShift;
    const lanes kf = shifted - kRoundingShift;
    const lane_bits k = lanes_to_bits(shifted) - lanes_to_bits(splat(kRoundingShift));
    const lane_bits j = k & 31;
    const lanes jf = bits_to_lanes(j + lanes_to_bits(splat(kRoundingShift))) - kRoundingShift;
    const lanes qf = (kf - jf) * (1.0 / 32.0) + kRoundingShift;
    const lane_bits q = lanes_to_bits(qf) - lanes_to_bits(splat(kRoundingShift));
    lanes rh, rl;
    two_sum(th - kf * kStepHigh, tl - kf * kStepLow, rh, rl);
    const lanes r2 = rh * rh;
    lanes even = splat(1.0 / 720.0);
    even = even * r2 + 1.0 / 24.0;
    even = even * r2 + 0.5;
    lanes odd = splat(1.0 / 5040.0);
    odd = odd * r2 + 1.0 / 120.0;
    odd = odd * r2 + 1.0 / 6.0;
    const lanes tail = (rl + rl * rh) + (r2 * even + r2 * rh * odd);
    const lanes t_high = gather(kPowerHigh, j), t_low = gather(kPowerLow, j);
    lanes r_high, r_low;
    split(rh, r_high, r_low);
    lanes s1, s2;
    fast_two_sum(t_high, t_high * r_high, s1, s2);
    const lanes small = ((t_low + t_high * r_low) + t_high * tail) + t_low * (rh + tail);
    lanes value, rest;
    fast_two_sum(s1, s2 + small, value, rest);
    near = near_midpoint(value, rest, margin);
    return value * bits_to_lanes((q + 1023) << 52);
  }

  // ln s for a normal 0 < s <= 1 as hi + lo, within 1e-21: s = 2^E u, u in [1, 2), c = 1 + i/64 from
  // u's first six fraction bits, z = (u - c) / c in [0, 1/64) as zh + zl (u - c and the division's
  // remainder exact: c has 7 bits), ln s = E ln 2 + ln c + ln(1 + z), ln(1 + z) = z - z^2/2 + z^3 P(z)
  // up to z^11 (rest under 4e-23), z^2 exact, the sums of the large parts exact.
  static ALWAYS_INLINE void log_double(lanes s, lanes& hi, lanes& lo) {
    const lane_bits bits = lanes_to_bits(s);
    const lane_bits e = ((bits >> 52) & 0x7ff) - 1023;  // s is positive
    const lanes ef = bits_to_lanes(e + lanes_to_bits(splat(kRoundingShift))) - kRoundingShift;
    const lane_bits i = (bits >> 46) & 63;
    const lanes u = bits_to_lanes((bits & 0x000fffffffffffffLL) | 0x3ff0000000000000LL);
    const lanes c = bits_to_lanes((bits & 0x000fc00000000000LL) | 0x3ff0000000000000LL);
    const lanes d = u - c;
    const lanes zh = d / c;
    lanes zh_high, zh_low;
    split(zh, zh_high, zh_low);
    const lanes zl = ((d - zh_high * c) - zh_low * c) / c;
    lanes p = splat(-1.0 / 11.0);
    p = p * zh + 1.0 / 10.0;
    p = p * zh - 1.0 / 9.0;
    p = p * zh + 1.0 / 8.0;
    p = p * zh - 1.0 / 7.0;
    p = p * zh + 1.0 / 6.0;
    p = p * zh - 1.0 / 5.0;
    p = p * zh + 1.0 / 4.0;
    p = p * zh - 1.0 / 3.0;
    const lanes tail = -(zh * zh * zh * p);  // z^3/3 - z^4/4 + ...
    lanes a1, a2, b1, b2, sq, sq_rest, c1, c2;
    two_sum(ef * kLn2High, gather(kLogHigh, i), a1, a2);
    two_sum(a1, zh, b1, b2);
    two_product(zh, zh, sq, sq_rest);
    two_sum(b1, sq * -0.5, c1, c2);
    const lanes low =
        ((a2 + b2) + c2) + ((ef * kLn2Low + gather(kLogLow, i)) + ((zl - sq_rest * 0.5) - zh * zl + tail));
    two_sum(c1, low, hi, lo);
  }

  // mtf_model(a, b, f) for each lane as x = |a f|, or recheck set where it must be asked itself.
  static ALWAYS_INLINE lanes model(lanes x, double b, lane_bits& recheck) {
    const lane_bits inside = x < kGuardArgument;  // false for NaN too
    const lanes xs = select(inside, x, lanes{});
    lane_bits near_up, near_down, near_power;
    const lanes up = exp_rounded(xs, lanes{}, kExpMargin, near_up);
    const lanes down = exp_rounded(-xs, lanes{}, kExpMargin, near_down);
    const lanes s = 2.0 / (up + down);
    lanes log_high, log_low, y_high, y_low;
    log_double(s, log_high, log_low);
    two_product(splat(b), log_high, y_high, y_low);
    y_low = y_low + b * log_low;
    // Below e^-700 the power is under the floor whatever its rounding.
    const lane_bits deep = y_high < -kGuardArgument;
    const lanes m = exp_rounded(select(deep, splat(-kGuardArgument), y_high), select(deep, lanes{}, y_low),
                                kPowMargin, near_power);
    recheck = inside & (near_up | near_down | (near_power & ~deep));
    return select(inside & (m > kModelFloor), m, lanes{});
  }

  static ALWAYS_INLINE void column(const double* x, size_t count, double b, double* out, uint8_t* recheck) {
    for (size_t base = 0; base < count; base += kLanes) {
      lanes xs{};
      for (int l = 0; l < kLanes; ++l) xs[l] = x[std::min(base + static_cast<size_t>(l), count - 1)];
      lane_bits again;
      const lanes m = model(xs, b, again);
      for (int l = 0; l < kLanes && base + static_cast<size_t>(l) < count; ++l) {
        out[base + static_cast<size_t>(l)] = m[l];
        recheck[base + static_cast<size_t>(l)] = again[l] != 0;
      }
    }
  }
};

using column_entry = void (*)(const double*, size_t, double, double*, uint8_t*);

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__) && !defined(__EMSCRIPTEN__)
#define MTF_X86_TARGETS 1
__attribute__((target("avx512f"))) void column_avx512(const double* x, size_t count, double b, double* out,
                                                      uint8_t* recheck) {
  model_lanes<8>::column(x, count, b, out, recheck);
}
__attribute__((target("avx2"))) void column_avx2(const double* x, size_t count, double b, double* out,
                                                 uint8_t* recheck) {
  model_lanes<4>::column(x, count, b, out, recheck);
}
#endif
void column_baseline(const double* x, size_t count, double b, double* out, uint8_t* recheck) {
  model_lanes<2>::column(x, count, b, out, recheck);
}

column_entry column_entry_of(std::string_view target) {
#ifdef MTF_X86_TARGETS
  if (target == "avx512f") return &column_avx512;
  if (target == "avx2") return &column_avx2;
#endif
  (void)target;
  return &column_baseline;
}

// Samples handed to the vectors at a time.
constexpr size_t kBatch = 256;

}  // namespace

void model_column(double a, double b, std::span<const double> freq, std::span<double> model) {
  if (!(b >= 0.0 && b <= kMostExponent) || !std::isfinite(a)) {
    for (size_t i = 0; i < freq.size(); ++i) model[i] = mtf_model(a, b, freq[i]);
    return;
  }
  // Chosen once for the processor, the same for the whole process.
  static const column_entry entry = column_entry_of(regrouped::vector_target());
  std::array<double, kBatch> x{};
  std::array<uint8_t, kBatch> recheck{};
  for (size_t start = 0; start < freq.size(); start += kBatch) {
    const size_t count = std::min(kBatch, freq.size() - start);
    for (size_t i = 0; i < count; ++i) x[i] = std::fabs(a * freq[start + i]);
    entry(x.data(), count, b, model.data() + start, recheck.data());
    for (size_t i = 0; i < count; ++i)
      if (recheck[i]) model[start + i] = mtf_model(a, b, freq[start + i]);
  }
}

}  // namespace core
