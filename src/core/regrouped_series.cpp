#include "core/regrouped_series.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "core/coltman.h"
#include "core/square_wave.h"
#include "core/vector_lanes.h"

// The vectors below are passed only between always-inlined functions, so the ABI note the
// compilers give for wide vectors in a function built for SSE2 does not apply.
#if defined(__clang__)
#if __has_warning("-Wpsabi")
#pragma clang diagnostic ignored "-Wpsabi"
#endif
#elif defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace core::regrouped {

namespace {

// Products up to this are counted in a table by value instead of sorted (the screens' largest
// is 199 x 59 = 11,741): the sort took some 0.1 ms of every mtfcalc run.
constexpr double kMostCountedProduct = 65536.0;

// Appends m with its N_m (none when N_m is 0) to terms, m above every m before.
void add_term(series_terms& terms, double m, int64_t n) {
  if (n == 0) return;
  const double count = std::fabs(static_cast<double>(n));
  if (!terms.m.empty()) {
    terms.tail_weight += count / m;
    terms.most_count = std::max(terms.most_count, count);
    const double gap = m - terms.m.back();
    terms.least_gap = terms.least_gap == 0.0 ? gap : std::min(terms.least_gap, gap);
  }
  const double gap = terms.m.empty() ? 0.0 : m - terms.m.back();
  const double slot = std::floor(gap / 2.0);
  terms.gap_slot.push_back(gap == 2.0 * slot && slot >= 1.0 && slot <= static_cast<double>(kGapSlots)
                               ? static_cast<uint8_t>(slot)
                               : 0);
  terms.m.push_back(m);
  terms.weight.push_back(static_cast<double>(n) / m);
  terms.weight_sum += count / m;
}

}  // namespace

series_terms make_series_terms(std::span<const double> multipliers) {
  // Every term of the double sum is (m = k |c|, +-1); N_m sums the signs of each m.
  const auto sign_of = [](double c, int h) -> int64_t { return ((c > 0) == (h % 2 == 0)) ? 1 : -1; };
  double largest = 0.0;
  bool whole = true;
  for (double c : multipliers) {
    whole = whole && c == std::floor(c);
    largest = std::max(largest, (2.0 * kSquareWaveHarmonics - 1.0) * std::fabs(c));
  }
  series_terms terms;
  if (whole && largest <= kMostCountedProduct) {
    std::vector<int64_t> sums(static_cast<size_t>(largest) + 1, 0);
    for (double c : multipliers)
      for (int h = 0; h < kSquareWaveHarmonics; ++h)
        sums[static_cast<size_t>((2.0 * h + 1.0) * std::fabs(c))] += sign_of(c, h);
    for (size_t m = 1; m < sums.size(); ++m) add_term(terms, static_cast<double>(m), sums[m]);
    return terms;
  }
  std::vector<std::pair<double, int64_t>> products;
  products.reserve(multipliers.size() * kSquareWaveHarmonics);
  for (double c : multipliers) {
    double k = 1.0;
    for (int h = 0; h < kSquareWaveHarmonics; ++h, k += 2.0)
      products.emplace_back(k * std::fabs(c), sign_of(c, h));
  }
  std::sort(products.begin(), products.end());
  for (size_t i = 0; i < products.size();) {
    const double m = products[i].first;
    int64_t n = 0;  // N_m
    for (; i < products.size() && products[i].first == m; ++i) n += products[i].second;
    add_term(terms, m, n);
  }
  return terms;
}

const series_terms& square_wave_terms() {
  // Built on first use and constant after: a table of the series, no state of a run.
  static const series_terms terms = make_series_terms(std::array<double, 1>{1.0});
  return terms;
}

const series_terms& standard_series_terms(int32_t n) {
  // Each built the first time it is asked for and constant after: tables, no state of a run.
  static std::array<std::once_flag, kColtmanTableSize> built;
  static std::array<series_terms, kColtmanTableSize> tables;
  const size_t k = static_cast<size_t>(std::clamp(n, int32_t{1}, kColtmanTableSize));
  std::call_once(built[k - 1], [k] {
    std::array<double, kColtmanTableSize> multipliers{};
    init_coltman_multipliers(multipliers);
    tables[k - 1] = make_series_terms(std::span<const double>(multipliers).first(k));
  });
  return tables[k - 1];
}

namespace {

#define ALWAYS_INLINE __attribute__((always_inline)) inline
#define ALWAYS_INLINE_LAMBDA __attribute__((always_inline))

// Arguments above this are clamped before the exponential (e^-708 is still a normal number; such
// terms lie beyond every zero bound and are not kept).
constexpr double kLargestArgument = 708.0;
constexpr double kRoundingShift = 6755399441055744.0;  // 1.5 * 2^52: adding it rounds to a whole number
constexpr double kInvLn2 = 1.4426950408889634;
// ln 2 in two parts: n * kLn2High is exact for |n| < 2^11.
constexpr double kLn2High = 6.93147180369123816490e-01;
constexpr double kLn2Low = 1.90821492927058770002e-10;
constexpr double kSqrt2 = 1.4142135623730951;

// The truncation (regrouped_series.h): ln(1 / kDroppedFraction), the room left for the rounding of
// its bound (relative, and absolute in units of the exponent), and the share of M(m0 f) under which
// a kept sum is summed again without the cut.
constexpr double kLogInverseDropped = 37.534508668464674;  // ln(2e16)
constexpr double kCutRoom = 1e-9;
constexpr double kSumAgainBelow = 0.5;
// The vectors of a group go through the terms together while that costs at most this much more
// than going alone (each to its own furthest term).
constexpr double kGroupedWaste = 1.25;
// A group that keeps only the first term skips the loop's set-up; not on the page, where the
// code's size costs every visit more than the few per cent it saves.
#if defined(__EMSCRIPTEN__)
constexpr bool kFirstTermPath = false;
#else
constexpr bool kFirstTermPath = true;
#endif

// From y = 19 on, ln s = ln 2 - y - ln(1 + w^2) with 0 < ln(1 + w^2) < w^2 = e^-2y < 3.2e-17, so a
// fractional power is e^(-B (y - ln 2)) within B 3.2e-17 relative (2e-15 for B = 64): one
// exponential instead of two and a logarithm. A whole power keeps its products (there 1 + w^2 is
// exactly 1 already).
constexpr double kFarArgument = 19.0;
// From y = 2 on (w^2 under 0.0184) ln(1 + w^2) is summed as its series (log_one_plus).
constexpr double kSeriesArgument = 2.0;

// The vector code for kLanes doubles at a time: 8 for AVX-512, 4 for AVX2, 2 for SSE2 and the
// page. Every function is inlined into the entry of its target below, so each is compiled for
// that target's registers; a lane's operations are the same whatever the width.
// The recurrence of w = e^-(m x). w_i = w_r times the factors e^-(g x) of the entries after the last
// restart r, each factor within 1.5 ulps (exp_negative) and each product rounding half an ulp: after
// t steps w_i is within 1.5 + 2 t ulps of e^-(m_i x) (a term beyond the zero bound may underflow,
// but it is not kept). s = 2 w / (1 + w^2) carries that relative error at most, and s^B B times
// it. A restart (w from exp_negative again) every restart_interval(B) entries, at most 128 / B,
// keeps B 2 t under 256 ulps, 5.7e-14 relative, within the d of the sum's bound above. A B that
// is not whole takes w only into ln(1 + w^2) (near_fractional_value), restarting as the next whole
// number up. Gaps of the sorted m are even, 2 to 118 for the screens' series; a gap outside the
// table restarts.

constexpr size_t restart_interval(int32_t power) {
  size_t interval = 64;
  while (interval > 4 && static_cast<size_t>(power) * interval > 128) interval /= 2;
  return interval;
}

template <int kLanes>
struct vector_code {
  typedef typename vector_lanes<kLanes>::lanes lanes;
  typedef typename vector_lanes<kLanes>::lane_bits lane_bits;
  typedef typename vector_lanes<kLanes>::lane_word lane_word;

  static ALWAYS_INLINE lanes splat(double v) { return lanes{} + v; }

  static ALWAYS_INLINE lanes select(lane_bits mask, lanes yes, lanes no) {
    return reinterpret_cast<lanes>((reinterpret_cast<lane_bits>(yes) & mask) |
                                   (reinterpret_cast<lane_bits>(no) & ~mask));
  }

  // The largest and the least lane, by halving the vector (the lanes hold no NaN).
  static ALWAYS_INLINE double lane_max(lanes v) {
    double most = v[0];
    for (int l = 1; l < kLanes; ++l) most = v[l] > most ? v[l] : most;
    return most;
  }
  static ALWAYS_INLINE double lane_min(lanes v) {
    double least = v[0];
    for (int l = 1; l < kLanes; ++l) least = v[l] < least ? v[l] : least;
    return least;
  }

  // e^-y for 0 <= y <= 708. y = n ln 2 + r with n whole and |r| <= ln 2 / 2 (ln 2 in two parts, so r
  // is within an ulp of the true remainder); e^-r by its Taylor polynomial of degree 13, whose
  // truncation is under 0.347^14 / 14! < 6e-18 relative; 2^-n through the exponent bits (n <= 1022,
  // a normal number), an exact product. About 1.5 ulps in all.
  static ALWAYS_INLINE lanes exp_negative(lanes y) {
    const lanes t = -y;
    const lanes shifted = t * kInvLn2 + kRoundingShift;
    const lanes n = shifted - kRoundingShift;
    const lanes r = (t - n * kLn2High) - n * kLn2Low;
    lanes p = splat(1.0 / 6227020800.0);  // 1/13!
    p = p * r + 1.0 / 479001600.0;
    p = p * r + 1.0 / 39916800.0;
    p = p * r + 1.0 / 3628800.0;
    p = p * r + 1.0 / 362880.0;
    p = p * r + 1.0 / 40320.0;
    p = p * r + 1.0 / 5040.0;
    p = p * r + 1.0 / 720.0;
    p = p * r + 1.0 / 120.0;
    p = p * r + 1.0 / 24.0;
    p = p * r + 1.0 / 6.0;
    p = p * r + 0.5;
    p = p * r + 1.0;
    p = p * r + 1.0;
    const lane_bits whole =
        reinterpret_cast<lane_bits>(shifted) - reinterpret_cast<lane_bits>(splat(kRoundingShift));
    const lane_bits scale = (whole + 1023) << 52;
    return p * reinterpret_cast<lanes>(scale);
  }

  // ln s for a normal positive s: s = 2^e u with u in [sqrt(1/2), sqrt 2), ln u = 2 atanh(z) with
  // z = (u - 1) / (u + 1), |z| <= 0.1716, by its series up to z^21 (the rest is under 7e-19
  // relative); e ln 2 in two parts. About 1.5 ulps.
  static ALWAYS_INLINE lanes log_positive(lanes s) {
    const lane_bits bits = reinterpret_cast<lane_bits>(s);
    // A logical shift (SSE2 and AVX2 have no arithmetic one of 64-bit lanes); s is positive.
    lane_bits e = reinterpret_cast<lane_bits>(reinterpret_cast<lane_word>(bits) >> 52) - 1023;
    lanes u = reinterpret_cast<lanes>((bits & 0x000fffffffffffffLL) | 0x3ff0000000000000LL);
    const lane_bits big = u > kSqrt2;
    u = select(big, u * 0.5, u);
    e = e - big;  // big is -1 where true
    const lanes ed =
        reinterpret_cast<lanes>(e + reinterpret_cast<lane_bits>(splat(kRoundingShift))) - kRoundingShift;
    const lanes z = (u - 1.0) / (u + 1.0);
    const lanes z2 = z * z;
    lanes q = splat(1.0 / 21.0);
    q = q * z2 + 1.0 / 19.0;
    q = q * z2 + 1.0 / 17.0;
    q = q * z2 + 1.0 / 15.0;
    q = q * z2 + 1.0 / 13.0;
    q = q * z2 + 1.0 / 11.0;
    q = q * z2 + 1.0 / 9.0;
    q = q * z2 + 1.0 / 7.0;
    q = q * z2 + 1.0 / 5.0;
    q = q * z2 + 1.0 / 3.0;
    const lanes twice_z = z + z;
    return ed * kLn2High + (twice_z + (twice_z * z2 * q + ed * kLn2Low));
  }

  // M(y) = sech(y)^B for 0 <= y <= 708: s = 2 w / (1 + w^2) with w = e^-y (within 3 ulps of sech y
  // with exp_negative's 1.5), then s^B by at most 8 products for a whole B up to 16 (B times 3 ulps
  // and 8 more, under 1.3e-14 for B = 16), else e^(B ln s): the absolute error of B ln s, B (3 + 1.5)
  // ulps of 1 plus 1.5 ulps of |B ln s|, becomes a relative error of M; for B <= 64 that is under
  // 6.4e-14 plus 3.3e-16 |B ln s|, and |B ln s| stays under 35 wherever M is above 1e-15.

  static ALWAYS_INLINE lanes model_value(const model_parameters& model, lanes y) {
    const lanes w = exp_negative(y);
    return model_of_sech(model, (w + w) / (w * w + 1.0));
  }

  // The power of a whole B by squaring (kPower when it is known at compile time, else
  // model.power), else the exponential of B ln s.
  template <int32_t kPower = 0>
  static ALWAYS_INLINE lanes model_of_sech(const model_parameters& model, lanes s) {
    const int32_t power = kPower > 0 ? kPower : model.power;
    if (power > 0) {
      lanes result = splat(1.0);
      lanes square = s;
      for (int32_t rest = power;; square = square * square) {
        if (rest & 1) result = result * square;
        rest >>= 1;
        if (rest == 0) break;
      }
      return result;
    }
    const lanes exponent = -(model.b * log_positive(s));
    return exp_negative(select(exponent < kLargestArgument, exponent, splat(kLargestArgument)));
  }

  static ALWAYS_INLINE lanes far_model_value(const model_parameters& model, lanes y) {
    if (model.power > 0) return model_value(model, y);
    const lanes exponent = (y - 0.6931471805599453) * model.b;
    return exp_negative(select(exponent < kLargestArgument, exponent, splat(kLargestArgument)));
  }

  // ln(1 + q) for 0 <= q <= 1 where y (q = e^-2y) is at least kSeriesArgument: the series
  // q - q^2/2 + ... - q^10/10, whose rest is under q^11 / 11 < 7e-21; below it ln of 1 + q, whose
  // rounding (an absolute 1.1e-16) and the logarithm's 1.5 ulps of at most ln 2 stay under 3e-16
  // absolute. Each lane's form depends on its own y alone.
  static ALWAYS_INLINE lanes log_one_plus(lanes q, lanes y) {
    const lane_bits series = y >= kSeriesArgument;
    bool any_series = false, all_series = true;
    for (int l = 0; l < kLanes; ++l) {
      any_series = any_series || series[l] != 0;
      all_series = all_series && series[l] != 0;
    }
    lanes small{}, large{};
    if (any_series) {
      lanes p = splat(-1.0 / 10.0);
      p = p * q + 1.0 / 9.0;
      p = p * q - 1.0 / 8.0;
      p = p * q + 1.0 / 7.0;
      p = p * q - 1.0 / 6.0;
      p = p * q + 1.0 / 5.0;
      p = p * q - 1.0 / 4.0;
      p = p * q + 1.0 / 3.0;
      p = p * q - 1.0 / 2.0;
      p = p * q + 1.0;
      small = p * q;
    }
    if (all_series) return small;
    large = log_positive(q + 1.0);
    return any_series ? select(series, small, large) : large;
  }

  // A B that is not whole, below kFarArgument: ln s = ln 2 - y - ln(1 + w^2), so M = e^-E with
  // E = B ((y - ln 2) + ln(1 + w^2)): one logarithm (or its series) and one exponential, where s
  // itself would take a division, a logarithm and the exponential. Where M is above 1e-15, E is
  // under 35 and so y - ln 2 under 35 / B + ln 2: the roundings of the difference, the sum and
  // the product put at most 1.1e-16 (2 (35 + B ln 2) + 35) into E, ln(1 + w^2) at most
  // B (3e-16 + 2.2e-16 k) with w within k ulps (a fresh exponential: k = 1.5; the recurrence: k =
  // 1.5 + 2 t, B t under 128 by restart_interval), and e^-E its 1.5 ulps: under 8e-14 relative for
  // B = 64 with the recurrence, 3e-15 for B = 1.5 with a fresh w.
  static ALWAYS_INLINE lanes near_fractional_value(const model_parameters& model, lanes y, lanes w) {
    const lanes exponent = ((y - 0.6931471805599453) + log_one_plus(w * w, y)) * model.b;
    return exp_negative(select(exponent < kLargestArgument, exponent, splat(kLargestArgument)));
  }

  // A B that is not whole, as every lane computes it: the far form from kFarArgument on,
  // whatever the other lanes hold; w is e^-y (a fresh exponential or the recurrence's).
  static ALWAYS_INLINE lanes fractional_value(const model_parameters& model, lanes y, lanes w) {
    const lane_bits far = y >= kFarArgument;
    bool any_far = false, all_far = true;
    for (int l = 0; l < kLanes; ++l) {
      any_far = any_far || far[l] != 0;
      all_far = all_far && far[l] != 0;
    }
    if (all_far) return far_model_value(model, y);
    const lanes near = near_fractional_value(model, y, w);
    return any_far ? select(far, far_model_value(model, y), near) : near;
  }

  // The model value as every lane computes it (kernel_value).
  static ALWAYS_INLINE lanes lane_model_value(const model_parameters& model, lanes y) {
    if (model.power > 0) return model_value(model, y);
    return fractional_value(model, y, exp_negative(y));
  }

  // kGroup vectors of samples: the sum over the terms with m below each lane's limit. The vectors
  // of a group go through the terms side by side, so that the chains of their compensated sums
  // overlap; every lane does the same operations as alone. kPower is B where it is a whole
  // number known at compile time (0: model.power decides). While m is below every lane's limit
  // the sum needs no masks: the same operations with every lane kept.
  template <int kGroup, int32_t kPower>
  static ALWAYS_INLINE void lane_sums(const series_terms& terms, const model_parameters& model,
                                      const lanes (&x)[kGroup], const lanes (&limit)[kGroup],
                                      lanes (&first)[kGroup], lanes (&sum)[kGroup]) {
    lanes most_lanes = limit[0], least_lanes = limit[0], least_x_lanes = x[0];
    for (int g = 1; g < kGroup; ++g) {
      most_lanes = select(limit[g] > most_lanes, limit[g], most_lanes);
      least_lanes = select(limit[g] < least_lanes, limit[g], least_lanes);
      least_x_lanes = select(x[g] < least_x_lanes, x[g], least_x_lanes);
    }
    const double most = lane_max(most_lanes), least = lane_min(least_lanes),
                 least_x = lane_min(least_x_lanes);
    const int32_t power = kPower > 0 ? kPower : model.power;
    lanes compensation[kGroup];
    for (int g = 0; g < kGroup; ++g) sum[g] = compensation[g] = first[g] = lanes{};
    const size_t count = terms.m.size();
    // The multiplication recurrence of a whole B: w = e^-(m x) from the previous entry's w times
    // e^-(g x) for the gap g to it, each e^-(g x) computed once per vector (kGapSlots).
    // A B that is not whole takes w = e^-y from the recurrence too (near_fractional_value), with
    // restarts as for the next whole number up.
    const size_t restart = restart_interval(power > 0 ? power : static_cast<int32_t>(std::ceil(model.b)));
    std::array<std::array<lanes, kGroup>, kGapSlots> gap_powers;
    std::array<bool, kGapSlots> have_gap{};
    lanes w[kGroup] = {};
    for (size_t i = 0; i < count && terms.m[i] < most; ++i) {
      const lanes m = splat(terms.m[i]);
      const double weight = terms.weight[i];
      const auto y = [&](int g) ALWAYS_INLINE_LAMBDA {
        const lanes product = m * x[g];
        return select(product < kLargestArgument, product, splat(kLargestArgument));
      };
      lanes model_at[kGroup];
      // Once the lane of the smallest argument is far, so is every lane (the products round
      // monotonically): a B that is not whole needs no w from there on.
      const bool all_far = power == 0 && terms.m[i] * least_x >= kFarArgument;
      if (!all_far) {
        const size_t slot = terms.gap_slot[i];
        if (i % restart == 0 || slot == 0) {
#pragma GCC unroll 4
          for (int g = 0; g < kGroup; ++g) w[g] = exp_negative(y(g));
        } else {
          if (!have_gap[slot - 1]) {
            const double gap = 2.0 * static_cast<double>(slot);
#pragma GCC unroll 4
            for (int g = 0; g < kGroup; ++g) {
              const lanes gx = x[g] * gap;
              gap_powers[slot - 1][g] =
                  exp_negative(select(gx < kLargestArgument, gx, splat(kLargestArgument)));
            }
            have_gap[slot - 1] = true;
          }
#pragma GCC unroll 4
          for (int g = 0; g < kGroup; ++g) w[g] = w[g] * gap_powers[slot - 1][g];
        }
        if (power > 0) {
#pragma GCC unroll 4
          for (int g = 0; g < kGroup; ++g)
            model_at[g] = model_of_sech<kPower>(model, (w[g] + w[g]) / (w[g] * w[g] + 1.0));
        } else {
#pragma GCC unroll 4
          for (int g = 0; g < kGroup; ++g) model_at[g] = fractional_value(model, y(g), w[g]);
        }
      } else {
#pragma GCC unroll 4
        for (int g = 0; g < kGroup; ++g) model_at[g] = far_model_value(model, y(g));
      }
      if (i == 0)
        for (int g = 0; g < kGroup; ++g)
          first[g] = terms.m[0] < least ? model_at[g] : select(m < limit[g], model_at[g], lanes{});
      // Kahan's compensated sum. A lane past its limit keeps its sum and compensation as they
      // are, so that its result does not depend on how far the other lanes of the vector go.
      if (terms.m[i] < least) {
#pragma GCC unroll 4
        for (int g = 0; g < kGroup; ++g) {
          const lanes term = model_at[g] * weight - compensation[g];
          const lanes total = sum[g] + term;
          compensation[g] = (total - sum[g]) - term;
          sum[g] = total;
        }
      } else {
#pragma GCC unroll 4
        for (int g = 0; g < kGroup; ++g) {
          const lane_bits kept = m < limit[g];
          const lanes term = select(kept, model_at[g], lanes{}) * weight - compensation[g];
          const lanes total = sum[g] + term;
          compensation[g] = select(kept, (total - sum[g]) - term, compensation[g]);
          sum[g] = select(kept, total, sum[g]);
        }
      }
    }
  }

  // -ln cosh y (= ln sech y): ln s from s, except below 0.05, where ln s has lost its relative
  // precision, the series -(y^2/2 - y^4/12 + y^6/45 - 17 y^8/2520 + 31 y^10/14175), whose rest is
  // under 1e-17 relative there.
  static ALWAYS_INLINE lanes log_sech(lanes y, lanes s) {
    const lanes y2 = y * y;
    lanes p = splat(31.0 / 14175.0);
    p = p * y2 - 17.0 / 2520.0;
    p = p * y2 + 1.0 / 45.0;
    p = p * y2 - 1.0 / 12.0;
    p = p * y2 + 0.5;
    return select(y < 0.05, -(p * y2), log_positive(s));
  }

  // As lane_sums, with the derivatives of each term in A and B: d/dA M(A m f) = -B tanh(y) m f' M
  // with f' = sign(A) |f| (fa), d/dB M = -ln cosh(y) M, summed plainly (a fit needs no more).
  static ALWAYS_INLINE lanes lane_sums_with_derivatives(const series_terms& terms,
                                                        const model_parameters& model, lanes x, lanes fa,
                                                        lanes limit, lanes& first, lanes& d_a, lanes& d_b) {
    double most = limit[0];
    for (int l = 1; l < kLanes; ++l) most = limit[l] > most ? limit[l] : most;
    lanes sum{}, compensation{};
    first = lanes{};
    d_a = lanes{};
    d_b = lanes{};
    const size_t count = terms.m.size();
    for (size_t i = 0; i < count && terms.m[i] < most; ++i) {
      const lanes m = splat(terms.m[i]);
      lanes y = m * x;
      y = select(y < kLargestArgument, y, splat(kLargestArgument));
      const lane_bits kept = m < limit;
      const lanes w = exp_negative(y);
      const lanes w2 = w * w;
      const lanes s = (w + w) / (w2 + 1.0);
      const lanes value = select(kept, model_of_sech(model, s), lanes{});
      if (i == 0) first = value;
      const lanes tanh_y = (1.0 - w2) / (1.0 + w2);
      const lanes weighted = value * terms.weight[i];
      d_a = d_a + weighted * tanh_y * (m * fa) * (-model.b);
      d_b = d_b + weighted * log_sech(y, s);
      const lanes term = weighted - compensation;
      const lanes total = sum + term;
      compensation = select(kept, (total - sum) - term, compensation);
      sum = select(kept, total, sum);
    }
    return sum;
  }

  // What the limits of one series and exponent share (the truncation in regrouped_series.h).
  struct cut_constants {
    double first;     // m0
    double second;    // the m after it (infinite without one)
    double coarse;    // B ln 2 + ln K' + ln(1 / kDroppedFraction), with room for rounding
    double log_tail;  // ln K'
    double log_most;  // ln N
    double gap;       // g
    double zero_from;
    double b;
  };

  // ln v of a positive normal number, the kernel's own (so every target has the same constants).
  static ALWAYS_INLINE double own_log(double v) {
    return log_positive(splat(v))[0];
  }

  static ALWAYS_INLINE cut_constants make_cut_constants(const series_terms& terms,
                                                        const model_parameters& model) {
    // A series of one m drops nothing: its bounds need only keep that m (any K' and N do).
    const double log_tail = terms.tail_weight > 0.0 ? own_log(terms.tail_weight) : 0.0;
    return {terms.m[0],
            terms.m.size() > 1 ? terms.m[1] : HUGE_VAL,
            (model.b * 0.6931471805599453 + log_tail + kLogInverseDropped) * (1.0 + kCutRoom) + kCutRoom,
            log_tail,
            terms.most_count > 0.0 ? own_log(terms.most_count) : 0.0,
            terms.least_gap > 0.0 ? terms.least_gap : 1.0,
            model.zero_from,
            model.b};
  }

  // The limits of each lane: full the guard's (model.zero_from / x), limit the truncation's below
  // it. A lane whose coarse limit keeps only m0 costs two divisions; the others get the bound's
  // own exponentials and logarithms.
  static ALWAYS_INLINE void lane_limits(const cut_constants& cut, const double* x, size_t base, size_t count,
                                        lanes& xs, lanes& limit, lanes& full) {
    if (base + kLanes <= count) {
      __builtin_memcpy(&xs, x + base, sizeof xs);
    } else {
      for (int l = 0; l < kLanes; ++l) xs[l] = x[std::min(base + static_cast<size_t>(l), count - 1)];
    }
    // One division for all the bounds: a product by the reciprocal is within an ulp more than
    // the quotient, far inside the room kCutRoom leaves.
    const lanes inverse_x = 1.0 / xs;
    full = cut.zero_from * inverse_x;
    const lanes bx = cut.b * xs;
    const lanes inverse_bx = inverse_x * (1.0 / cut.b);
    lanes cut_limit = cut.first + cut.coarse * inverse_bx;
    bool refine = false;
    for (int l = 0; l < kLanes; ++l) refine = refine || cut_limit[l] > cut.second;
    if (refine) {
      const lanes twice = (2.0 * cut.first) * xs;
      const lanes w = exp_negative(select(twice < kLargestArgument, twice, splat(kLargestArgument)));
      const lanes t0 = cut.b * log_positive(w + 1.0) + kLogInverseDropped;
      const lanes with_tail = cut.first + ((t0 + cut.log_tail) * (1.0 + kCutRoom) + kCutRoom) * inverse_bx;
      const lanes gx = cut.gap * bx;
      const lanes q = 1.0 - exp_negative(select(gx < kLargestArgument, gx, splat(kLargestArgument)));
      const lane_bits usable = (q > 1e-300) & (with_tail < 1e300);
      const lanes geometric = (t0 + cut.log_most) - log_positive(select(usable, q, splat(1.0)));
      const lanes l2 =
          cut.first +
          ((geometric - log_positive(select(usable, with_tail, splat(1.0)))) * (1.0 + kCutRoom) + kCutRoom) *
              inverse_bx;
      const lane_bits l2_usable = usable & (l2 >= 1.0) & (l2 < 1e300);
      const lanes l3 =
          cut.first +
          ((geometric - log_positive(select(l2_usable, l2, splat(1.0)))) * (1.0 + kCutRoom) + kCutRoom) *
              inverse_bx;
      const lane_bits holds = l2_usable & (l2 <= l3) & (l3 < with_tail);
      cut_limit = select(holds, l3, with_tail);
    }
    limit = select(cut_limit < full, cut_limit, full);
  }

  // lane_sums where no lane keeps more than the first term (most samples away from 0): its model
  // value as lane_sums computes it (a restart: w fresh), summed the same way from 0.
  template <int kGroup, int32_t kPower>
  static ALWAYS_INLINE void first_term_sums(const series_terms& terms, const model_parameters& model,
                                            const lanes (&x)[kGroup], const lanes (&limit)[kGroup],
                                            lanes (&first)[kGroup], lanes (&sum)[kGroup]) {
    const lanes m = splat(terms.m[0]);
    const double weight = terms.weight[0];
    const int32_t power = kPower > 0 ? kPower : model.power;
#pragma GCC unroll 4
    for (int g = 0; g < kGroup; ++g) {
      lanes y = m * x[g];
      y = select(y < kLargestArgument, y, splat(kLargestArgument));
      const lanes w = exp_negative(y);
      lanes value;
      if (power > 0) {
        value = model_of_sech<kPower>(model, (w + w) / (w * w + 1.0));
      } else {
        value = fractional_value(model, y, w);
      }
      const lane_bits kept = m < limit[g];
      first[g] = select(kept, value, lanes{});
      const lanes term = first[g] * weight - lanes{};
      sum[g] = select(kept, lanes{} + term, lanes{});
    }
  }

  template <int kGroup, int32_t kPower>
  static ALWAYS_INLINE void evaluate_groups(const series_terms& terms, const model_parameters& model,
                                            const double* x, size_t count, double* out, double* first_out) {
    const cut_constants cut = make_cut_constants(terms, model);
    for (size_t base = 0; base < count; base += kLanes * kGroup) {
      lanes xs[kGroup], limit[kGroup], full[kGroup], first[kGroup], sum[kGroup];
      for (int g = 0; g < kGroup; ++g)
        lane_limits(cut, x, base + static_cast<size_t>(g * kLanes), count, xs[g], limit[g], full[g]);
      // The vectors go side by side where they reach about as far; where one goes much further
      // (a coarse grid near 0), each goes alone so that the others do not follow it.
      double widest = 0.0, total = 0.0;
      for (int g = 0; g < kGroup; ++g) {
        const double most = std::min(lane_max(limit[g]), terms.m.back());
        widest = std::max(widest, most);
        total += most;
      }
      if (kFirstTermPath && widest <= cut.second) {
        first_term_sums<kGroup, kPower>(terms, model, xs, limit, first, sum);
      } else if (kGroup == 1 || widest * kGroup <= total * kGroupedWaste) {
        lane_sums<kGroup, kPower>(terms, model, xs, limit, first, sum);
      } else {
        for (int g = 0; g < kGroup; ++g) {
          const lanes one_x[1] = {xs[g]}, one_limit[1] = {limit[g]};
          lanes one_first[1], one_sum[1];
          lane_sums<1, kPower>(terms, model, one_x, one_limit, one_first, one_sum);
          first[g] = one_first[0];
          sum[g] = one_sum[0];
        }
      }
      for (int g = 0; g < kGroup; ++g) {
        // Where the kept sum is small beside M(f), sum those lanes again without the cut.
        const lanes magnitude = select(sum[g] < 0.0, -sum[g], sum[g]);
        const lane_bits again = magnitude < first[g] * kSumAgainBelow;
        bool any = false;
        for (int l = 0; l < kLanes; ++l) any = any || again[l] != 0;
        if (any) {
          const lanes one_x[1] = {xs[g]}, one_limit[1] = {select(again, full[g], limit[g])};
          lanes unused[1], one_sum[1];
          lane_sums<1, kPower>(terms, model, one_x, one_limit, unused, one_sum);
          sum[g] = one_sum[0];
        }
        const size_t at = base + static_cast<size_t>(g * kLanes);
        if (at + kLanes <= count) {
          __builtin_memcpy(out + at, &sum[g], sizeof sum[g]);
          if (first_out) __builtin_memcpy(first_out + at, &first[g], sizeof first[g]);
        } else {
          for (size_t l = 0; at + l < count; ++l) out[at + l] = sum[g][l];
          for (size_t l = 0; first_out && at + l < count; ++l) first_out[at + l] = first[g][l];
        }
      }
    }
  }

  // kGroup vectors side by side (kFractionalGroup for a B that is not whole, whose longer step
  // holds more registers); the usual whole powers compiled with their products unrolled.
  template <int kGroup, int kFractionalGroup>
  static ALWAYS_INLINE void evaluate(const series_terms& terms, const model_parameters& model,
                                     const double* x, size_t count, double* out, double* first_out) {
    if (terms.m.empty()) {
      for (size_t i = 0; i < count; ++i) out[i] = 0.0;
      for (size_t i = 0; first_out && i < count; ++i) first_out[i] = 0.0;
      return;
    }
    switch (model.power) {
#if !defined(__EMSCRIPTEN__)
      // The page, whose code every visit fetches and compiles, has B = 2 (the screens' own)
      // compiled alone and the other whole powers through the loop.
      case 1:
        return evaluate_groups<kGroup, 1>(terms, model, x, count, out, first_out);
      case 3:
        return evaluate_groups<kGroup, 3>(terms, model, x, count, out, first_out);
      case 4:
        return evaluate_groups<kGroup, 4>(terms, model, x, count, out, first_out);
#endif
      case 2:
        return evaluate_groups<kGroup, 2>(terms, model, x, count, out, first_out);
      default:
        if (model.power > 0) return evaluate_groups<kGroup, 0>(terms, model, x, count, out, first_out);
        return evaluate_groups<kFractionalGroup, 0>(terms, model, x, count, out, first_out);
    }
  }

  static ALWAYS_INLINE void evaluate_with_derivatives(const series_terms& terms,
                                                      const model_parameters& model, const double* x,
                                                      const double* fa, size_t count, double* value,
                                                      double* d_a, double* d_b) {
    if (terms.m.empty()) {
      for (size_t i = 0; i < count; ++i) value[i] = d_a[i] = d_b[i] = 0.0;
      return;
    }
    const cut_constants cut = make_cut_constants(terms, model);
    for (size_t base = 0; base < count; base += kLanes) {
      lanes xs{}, limit{}, full{}, fas{};
      lane_limits(cut, x, base, count, xs, limit, full);
      for (int l = 0; l < kLanes; ++l) fas[l] = fa[std::min(base + static_cast<size_t>(l), count - 1)];
      lanes first, da, db;
      lanes sum = lane_sums_with_derivatives(terms, model, xs, fas, limit, first, da, db);
      const lanes magnitude = select(sum < 0.0, -sum, sum);
      const lane_bits again = magnitude < first * kSumAgainBelow;
      bool any = false;
      for (int l = 0; l < kLanes; ++l) any = any || again[l] != 0;
      if (any)
        sum = lane_sums_with_derivatives(terms, model, xs, fas, select(again, full, limit), first, da, db);
      for (int l = 0; l < kLanes && base + static_cast<size_t>(l) < count; ++l) {
        value[base + static_cast<size_t>(l)] = sum[l];
        d_a[base + static_cast<size_t>(l)] = da[l];
        d_b[base + static_cast<size_t>(l)] = db[l];
      }
    }
  }
};

// One entry per target, chosen once from what the processor has.
using evaluate_entry = void (*)(const series_terms&, const model_parameters&, const double*, size_t, double*,
                                double*);
using derivatives_entry = void (*)(const series_terms&, const model_parameters&, const double*, const double*,
                                   size_t, double*, double*, double*);

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__) && !defined(__EMSCRIPTEN__)
#define MTF_X86_TARGETS 1
// Vectors a step (lane_sums): as many as the registers hold, measured.
constexpr int kAvx512Group = 4;
constexpr int kAvx2Group = 3;
__attribute__((target("avx512f"))) void evaluate_avx512(const series_terms& terms,
                                                        const model_parameters& model, const double* x,
                                                        size_t count, double* out, double* first_out) {
  vector_code<8>::evaluate<kAvx512Group, kAvx512Group>(terms, model, x, count, out, first_out);
}
__attribute__((target("avx2"))) void evaluate_avx2(const series_terms& terms, const model_parameters& model,
                                                   const double* x, size_t count, double* out,
                                                   double* first_out) {
  vector_code<4>::evaluate<kAvx2Group, kAvx2Group>(terms, model, x, count, out, first_out);
}
__attribute__((target("avx512f"))) void derivatives_avx512(const series_terms& terms,
                                                           const model_parameters& model, const double* x,
                                                           const double* fa, size_t count, double* value,
                                                           double* d_a, double* d_b) {
  vector_code<8>::evaluate_with_derivatives(terms, model, x, fa, count, value, d_a, d_b);
}
__attribute__((target("avx2"))) void derivatives_avx2(const series_terms& terms,
                                                      const model_parameters& model, const double* x,
                                                      const double* fa, size_t count, double* value,
                                                      double* d_a, double* d_b) {
  vector_code<4>::evaluate_with_derivatives(terms, model, x, fa, count, value, d_a, d_b);
}
#endif

// The baseline: SSE2 on x86-64; on the page either scalar WebAssembly or, in the build for
// SIMD128 (-msimd128, which the page loads where the browser validates it), f64x2 vectors, two of
// them a step, which lets the engine overlap their chains.
// The engines of the page keep fewer vectors in registers than the processors do: two a step for
// a B that is not whole (measured in Chromium: four made a 150-sample conversion 1.5 times
// slower).
#if defined(__wasm_simd128__)
constexpr int kBaselineLanes = 4;
constexpr int kBaselineGroup = 2;
constexpr int kBaselineFractionalGroup = 2;
#elif defined(__EMSCRIPTEN__)
constexpr int kBaselineLanes = 2;
constexpr int kBaselineGroup = 2;
constexpr int kBaselineFractionalGroup = 2;
#else
constexpr int kBaselineLanes = 2;
constexpr int kBaselineGroup = 4;
constexpr int kBaselineFractionalGroup = 4;
#endif

void evaluate_baseline(const series_terms& terms, const model_parameters& model, const double* x,
                       size_t count, double* out, double* first_out) {
  vector_code<kBaselineLanes>::evaluate<kBaselineGroup, kBaselineFractionalGroup>(terms, model, x, count, out,
                                                                                  first_out);
}
void derivatives_baseline(const series_terms& terms, const model_parameters& model, const double* x,
                          const double* fa, size_t count, double* value, double* d_a, double* d_b) {
  vector_code<kBaselineLanes>::evaluate_with_derivatives(terms, model, x, fa, count, value, d_a, d_b);
}

}  // namespace

std::vector<std::string> runnable_targets() {
  std::vector<std::string> names;
#ifdef MTF_X86_TARGETS
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx512f")) names.emplace_back("avx512f");
  if (__builtin_cpu_supports("avx2")) names.emplace_back("avx2");
  names.emplace_back("sse2");
#elif defined(__wasm_simd128__)
  names.emplace_back("simd128");
#else
  names.emplace_back("baseline");
#endif
  return names;
}

const char* vector_target() {
  // The processor's best target, the same for the whole process.
  static const std::string name = runnable_targets().front();
  return name.c_str();
}

namespace {

evaluate_entry evaluate_entry_of(std::string_view target) {
#ifdef MTF_X86_TARGETS
  if (target == "avx512f") return &evaluate_avx512;
  if (target == "avx2") return &evaluate_avx2;
#endif
  (void)target;
  return &evaluate_baseline;
}

derivatives_entry derivatives_entry_of(std::string_view target) {
#ifdef MTF_X86_TARGETS
  if (target == "avx512f") return &derivatives_avx512;
  if (target == "avx2") return &derivatives_avx2;
#endif
  (void)target;
  return &derivatives_baseline;
}

}  // namespace

void evaluate_with_derivatives(const series_terms& terms, const model_parameters& model, const double* x,
                               const double* fa, size_t count, double* value, double* d_a, double* d_b) {
  // Chosen once for the processor, the same for the whole process.
  static const derivatives_entry entry = derivatives_entry_of(vector_target());
  entry(terms, model, x, fa, count, value, d_a, d_b);
}

void evaluate(const series_terms& terms, const model_parameters& model, const double* x, size_t count,
              double* out, double* first_out) {
  // Chosen once for the processor, the same for the whole process.
  static const evaluate_entry entry = evaluate_entry_of(vector_target());
  entry(terms, model, x, count, out, first_out);
}

void evaluate_on(std::string_view target, const series_terms& terms, const model_parameters& model,
                 const double* x, size_t count, double* out) {
  evaluate_entry_of(target)(terms, model, x, count, out, nullptr);
}

double term_limit(const series_terms& terms, const model_parameters& model, double x) {
  using code = vector_code<2>;
  code::lanes xs, limit, full;
  code::lane_limits(code::make_cut_constants(terms, model), &x, 0, 1, xs, limit, full);
  return limit[0];
}

double kernel_value(const model_parameters& model, double x) {
  using code = vector_code<2>;
  const code::lanes y = code::splat(x < kLargestArgument ? x : kLargestArgument);
  return code::lane_model_value(model, y)[0];
}

}  // namespace core::regrouped
