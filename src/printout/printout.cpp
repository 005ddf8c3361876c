#include "printout/printout.h"

#include <algorithm>
#include <cstdio>

#include "printout/printer_codes.h"

namespace printout {

namespace {

namespace dp = codes;

constexpr int kNecDefaultSpacing = 24;   // 1/6 inch in 1/144
constexpr int kEscpDefaultSpacing = 30;  // 1/6 inch in 1/180
constexpr int kNecBandDots = 8;
constexpr int kEscpBandDots = 24;
constexpr int kYLimit = (kMaxPageDots + 1) * dp::nec::kSpacingUnitsPerDot;

std::string hex_bytes(std::string_view bytes) {
  std::string out;
  char hex[4];
  for (char c : bytes) {
    std::snprintf(hex, sizeof hex, "%s%02X", out.empty() ? "" : " ", static_cast<unsigned char>(c));
    out += hex;
  }
  return out;
}

class Decoder {
 public:
  Decoder(std::string_view bytes, Printout& out, std::string& error) : in_(bytes), out_(out), error_(error) {}

  [[nodiscard]] bool run() {
    while (i_ < in_.size()) {
      const auto b = static_cast<uint8_t>(in_[i_]);
      bool ok = true;
      if (b == dp::kEsc) {
        ok = escape();
      } else if (b == dp::kFs) {
        ok = kanji_mode();
      } else if (b == dp::kCr) {
        x_ = 0;
        ++i_;
      } else if (b == dp::kLf) {
        // Past the largest page a band would be refused anyway: stop counting there.
        nec_y_ = std::min(nec_y_ + nec_spacing_, kYLimit);
        escp_y_ = std::min(escp_y_ + escp_spacing_, kYLimit);
        ++i_;
      } else if (b == dp::kFf) {
        end_page();
        ++i_;
      } else if (b == 0 || b >= 0x20) {
        ++i_;  // NUL and text: nothing of the picture
      } else {
        skip(1);
      }
      if (!ok) return false;
    }
    if (!page_.bands.empty())
      return fail(in_.size(), "the file ends before the form feed of its last page (cut short?)");
    if (out_.pages.empty()) {
      error_ = "no bit-image page in the file";
      return false;
    }
    return true;
  }

 private:
  bool fail(size_t offset, const std::string& why) {
    error_ = "offset " + std::to_string(offset) + ": " + why;
    return false;
  }
  bool truncated(const char* what) {
    return fail(i_, std::string("the file ends inside ") + what + " (cut short?)");
  }
  [[nodiscard]] bool have(size_t count) const { return in_.size() - i_ >= count; }
  uint8_t at(size_t k) const { return static_cast<uint8_t>(in_[i_ + k]); }

  // Single unknown control bytes in a row are one run; every other sequence is a record of its
  // own. Past kMaxSkippedRecords they are only counted.
  void skip(size_t count) {
    const bool joins_run = count == 1 && last_skip_single_ && last_skip_end_ == i_;
    if (joins_run) {
      if (run_left_out_) {
        ++out_.skipped_bytes_left_out;
      } else {
        Skipped& run = out_.skipped.back();
        if (run.bytes.size() < kSkippedBytesKept) run.bytes += in_[i_];
        ++run.length;
      }
    } else if (out_.skipped.size() < kMaxSkippedRecords) {
      out_.skipped.push_back({i_, std::string(in_.substr(i_, std::min(count, kSkippedBytesKept))), count});
      run_left_out_ = false;
    } else {
      ++out_.skipped_left_out;
      out_.skipped_bytes_left_out += count;
      run_left_out_ = true;
    }
    last_skip_single_ = count == 1;
    i_ += count;
    last_skip_end_ = i_;
  }

  // count ASCII digits at offset k of the sequence; -1 when one is not a digit.
  int digits(size_t k, size_t count) const {
    int value = 0;
    for (size_t d = 0; d < count; ++d) {
      const uint8_t c = at(k + d);
      if (c < '0' || c > '9') return -1;
      value = value * 10 + (c - '0');
    }
    return value;
  }

  [[nodiscard]] bool escape() {
    if (!have(2)) return truncated("an escape sequence");
    switch (at(1)) {
      case dp::nec::kLineSpacing: {
        if (!have(4)) return truncated("a line-spacing command (ESC T)");
        const int n = digits(2, 2);
        if (n < 0) return fail(i_, "ESC T needs two digits, found " + hex_bytes(in_.substr(i_ + 2, 2)));
        nec_spacing_ = n;
        i_ += 4;
        return true;
      }
      case dp::nec::kBitImage: {
        if (!have(6)) return truncated("a bit-image header (ESC S)");
        const int n = digits(2, 4);
        if (n < 0) return fail(i_, "ESC S needs four digits, found " + hex_bytes(in_.substr(i_ + 2, 4)));
        if (!have(6 + static_cast<size_t>(n))) return truncated("the columns of a bit-image band (ESC S)");
        return band(kNecPrFamily, 6, n, 1);
      }
      case dp::escp::kBitImage: {
        if (!have(5)) return truncated("a bit-image header (ESC *)");
        if (at(2) != dp::escp::kMode24Pin)
          return fail(i_,
                      "bit-image mode " + std::to_string(at(2)) + " (ESC *) is not one this viewer reads");
        const int n = at(3) | at(4) << 8;
        if (!have(5 + static_cast<size_t>(n) * dp::escp::kBytesPerColumn))
          return truncated("the columns of a bit-image band (ESC *)");
        return band(kEscPFamily, 5, n, dp::escp::kBytesPerColumn);
      }
      case dp::escp::kLineSpacing:
        if (!have(3)) return truncated("a line-spacing command (ESC 3)");
        escp_spacing_ = at(2);
        i_ += 3;
        return true;
      case dp::nec::kReset:
        if (!have(3)) return truncated("a reset (ESC c 1)");
        if (at(2) != dp::nec::kResetArgument) {
          skip(2);
          return true;
        }
        i_ += 3;
        return true;
      case dp::escp::kReset:
      case dp::nec::kDotSpacing:
      case dp::nec::kKanjiOn:
      case dp::nec::kKanjiOff:
        i_ += 2;
        return true;
      default:
        skip(2);
        return true;
    }
  }

  [[nodiscard]] bool kanji_mode() {
    if (!have(2)) return truncated("a Kanji-mode command (FS)");
    if (at(1) == dp::nec::kKanjiModeOn || at(1) == dp::nec::kKanjiModeOff)
      i_ += 2;
    else
      skip(2);
    return true;
  }

  // A band of n columns of bytes_per_column bytes each, starting header bytes into the sequence.
  [[nodiscard]] bool band(printer_family family, size_t header, int n, int bytes_per_column) {
    if (page_.bands.empty()) page_.family = family;
    if (page_.family != family) return fail(i_, "NEC PR and ESC/P bands on one page");
    Band b;
    b.x = x_;
    const bool nec = family == kNecPrFamily;
    b.y = nec ? nec_y_ / dp::nec::kSpacingUnitsPerDot : escp_y_;
    const int spacing = nec ? nec_spacing_ / dp::nec::kSpacingUnitsPerDot : escp_spacing_;
    const int head = nec ? kNecBandDots : kEscpBandDots;
    if (b.x + n > kMaxPageDots || b.y + std::max(spacing, head) > kMaxPageDots)
      return fail(i_, "a band outside a page of " + std::to_string(kMaxPageDots) + " dots");
    b.columns.resize(static_cast<size_t>(n));
    int lowest = 0;
    for (int c = 0; c < n; ++c) {
      uint32_t column = 0;
      if (nec) {
        column = at(header + c);
      } else {
        for (int r = 0; r < kEscpBandDots; ++r)
          if (at(header + c * bytes_per_column + r / 8) & (0x80 >> (r % 8))) column |= 1u << r;
      }
      b.columns[c] = column;
      for (int r = head - 1; r >= lowest; --r)
        if (column >> r & 1) {
          lowest = r + 1;
          break;
        }
    }
    page_.width = std::max(page_.width, b.x + n);
    page_.height = std::max({page_.height, b.y + spacing, b.y + lowest});
    x_ += n;
    page_.bands.push_back(std::move(b));
    i_ += header + static_cast<size_t>(n) * bytes_per_column;
    return true;
  }

  // A form feed: the page is out (one with nothing printed on it is no page), the next starts.
  void end_page() {
    if (!page_.bands.empty()) {
      if (out_.pages.size() < kMaxPages)
        out_.pages.push_back(std::move(page_));
      else
        ++out_.pages_left_out;
    }
    page_ = Page{};
    x_ = nec_y_ = escp_y_ = 0;
  }

  std::string_view in_;
  Printout& out_;
  std::string& error_;
  size_t i_ = 0;
  Page page_;
  int x_ = 0;
  int nec_y_ = 0, escp_y_ = 0;  // in each family's spacing units
  int nec_spacing_ = kNecDefaultSpacing, escp_spacing_ = kEscpDefaultSpacing;
  size_t last_skip_end_ = 0;       // just after the last skipped sequence
  bool last_skip_single_ = false;  // it was a single byte (a run may go on)
  bool run_left_out_ = false;      // it was only counted
};

}  // namespace

bool decode_printout(std::string_view bytes, Printout& out, std::string& error) {
  out = Printout{};
  error.clear();
  return Decoder(bytes, out, error).run();
}

std::vector<uint8_t> page_dots(const Page& page) {
  std::vector<uint8_t> dots(static_cast<size_t>(page.width) * page.height, 0);
  for (const Band& b : page.bands)
    for (size_t c = 0; c < b.columns.size(); ++c)
      for (int r = 0; r < kEscpBandDots; ++r)
        if (b.columns[c] >> r & 1 && b.y + r < page.height)
          dots[static_cast<size_t>(b.y + r) * page.width + b.x + c] = 1;
  return dots;
}

std::string describe_skipped(const Skipped& skipped) {
  std::string text = "offset " + std::to_string(skipped.offset) + ": " + hex_bytes(skipped.bytes);
  if (skipped.length > skipped.bytes.size()) text += " ... (" + std::to_string(skipped.length) + " bytes)";
  return text;
}

}  // namespace printout
