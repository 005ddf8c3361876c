/*
 * Reads Netpbm grey and colour maps, plain or binary, and writes binary grey ones. read_pnm takes
 * the magic and then, through one header_reader, width, height and maxval from the byte stream in
 * that order; the pitch is picked up from comments passed on the way. The size and the bytes left
 * are judged before the row buffers are made, and samples are checked against maxval before their
 * row goes to the converter. write_pgm puts the pitch in the comment that header_reader looks for.
 */
#include "image/pnm_format.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/measurement_file.h"
#include "core/number_text.h"
#include "image/sample_rows.h"

namespace image {

namespace {

// A comment of the header that records the pitch, as write_pgm writes it.
constexpr std::string_view kPitchComment = "pitch_mm ";

struct header_reader {
  byte_source& bytes;
  std::optional<double> pitch_mm;

  // Skips blanks and comments; the next byte, or -1.
  int next_significant() {
    int c = bytes.next_byte();
    while (c >= 0) {
      if (c == '#') {
        std::string comment;
        // Text past 80 characters is read but not kept, so a long comment costs no memory. The
        // line end left in c is then skipped as a blank.
        while ((c = bytes.next_byte()) >= 0 && c != '\n' && c != '\r')
          if (comment.size() < 80) comment.push_back(static_cast<char>(c));
        const size_t start = comment.find_first_not_of(' ');
        if (start != std::string::npos && comment.compare(start, kPitchComment.size(), kPitchComment) == 0) {
          std::string number = comment.substr(start + kPitchComment.size());
          while (!number.empty() && number.back() == ' ') number.pop_back();
          // A pitch that is not a positive number is ignored, and a later valid one replaces an
          // earlier one.
          if (const std::optional<double> pitch = core::decimal_number(number); pitch && *pitch > 0)
            pitch_mm = pitch;
        }
        continue;
      }
      if (!std::isspace(c)) return c;
      c = bytes.next_byte();
    }
    return -1;
  }

  // A whole number of the header, or nothing; the byte after it is read (one blank).
  std::optional<uint64_t> number() {
    int c = next_significant();
    if (c < '0' || c > '9') return std::nullopt;
    uint64_t value = 0;
    // The cap at 2^31 is applied at each digit, so value * 10 + 9 stays far inside 64 bits however
    // long the number is.
    for (; c >= '0' && c <= '9'; c = bytes.next_byte())
      value = std::min<uint64_t>(value * 10 + (c - '0'), 1u << 31);
    // 512x is refused: a number has to end at a blank, a comment or the end of the bytes.
    if (c >= 0 && !std::isspace(c) && c != '#') return std::nullopt;
    if (c == '#') {  // a comment right after the number: read it as blanks
      while ((c = bytes.next_byte()) >= 0 && c != '\n') {
      }
    }
    return value;
  }
};

// A sample of the plain (ASCII) raster.
std::optional<uint32_t> plain_sample(byte_source& bytes) {
  int c = bytes.next_byte();
  while (c >= 0 && std::isspace(c)) c = bytes.next_byte();
  if (c < '0' || c > '9') return std::nullopt;
  uint32_t value = 0;
  // Capped at 2^20, which fits 32 bits even times ten and lies above 65535, the largest maxval, so
  // an overlong number is still refused as too large.
  for (; c >= '0' && c <= '9'; c = bytes.next_byte())
    value = std::min<uint32_t>(value * 10 + (c - '0'), 1u << 20);
  if (c >= 0 && !std::isspace(c)) return std::nullopt;
  return value;
}

std::string above_maxval(uint32_t sample, uint32_t maxval, int32_t x, int32_t y) {
  return "holds the sample " + std::to_string(sample) + ", above its maxval " + std::to_string(maxval) +
         ", at pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

}  // namespace

read_result read_pnm(byte_source& bytes, const read_options& options) {
  char magic[2] = {};
  if (bytes.read(magic, 2) != 2 || magic[0] != 'P') return {"is not a PGM or PPM file"};
  const char kind = magic[1];
  if (kind != '2' && kind != '3' && kind != '5' && kind != '6')
    return {std::string("is a Netpbm file of kind P") +
            (std::isprint(static_cast<unsigned char>(kind)) ? kind : '?') +
            ", which is not read (P2, P3, P5 and P6 are)"};
  const bool colour = kind == '3' || kind == '6';
  const bool plain = kind == '2' || kind == '3';
  header_reader header{bytes, std::nullopt};
  const std::optional<uint64_t> width = header.number();
  const std::optional<uint64_t> height = width ? header.number() : std::nullopt;
  const std::optional<uint64_t> maxval = height ? header.number() : std::nullopt;
  // Each number is asked for only when the one before it was there, so a maxval means that all
  // three were read. The blank after it is already consumed, and bytes stands at the raster's
  // first byte; skipping more blanks would eat binary samples that look like blanks.
  if (!maxval) return {"has a damaged header (width, height and maxval, whole numbers, expected)"};
  if (*maxval < 1 || *maxval > 65535)
    return {"has the maxval " + std::to_string(*maxval) + ", outside 1 to 65535"};

  linear_image out;
  out.info.format = colour ? "PPM" : "PGM";
  // A maxval of 255 still fits one byte a sample; from 256 on each takes two.
  out.info.bits_per_sample = *maxval <= 255 ? 8 : 16;
  out.info.channels = colour ? 3 : 1;
  out.info.photometric = colour ? "RGB" : "grey";
  sample_layout layout;
  layout.width = static_cast<int32_t>(std::min<uint64_t>(*width, INT32_MAX));
  layout.height = static_cast<int32_t>(std::min<uint64_t>(*height, INT32_MAX));
  layout.channels = colour ? 3 : 1;
  layout.colour = colour;
  layout.bits = out.info.bits_per_sample;
  layout.max_code = static_cast<uint32_t>(*maxval);
  layout.default_text = "linear (16-bit default)";
  if (std::optional<std::string> why = size_refusal(layout, options.limits)) return {*why};
  const uint64_t samples_per_row = static_cast<uint64_t>(layout.width) * layout.channels;
  const double samples = static_cast<double>(samples_per_row) * layout.height;
  // A plain sample takes a digit and a blank (the last one may go without).
  const double needed = plain ? 2.0 * samples - 1.0 : samples * bytes_per_sample(layout);
  // Plain 2 x 2 grey needs at least 2 * 4 - 1 = 7 bytes, as in 1 2 3 4 with single blanks. The
  // raster is not compressed, hence the ratio 1.
  if (std::optional<std::string> why = held_refusal(layout, needed, bytes.remaining(), 1.0)) return {*why};

  out.pitch_mm = header.pitch_mm;
  if (out.pitch_mm) out.info.pitch_source = "PGM comment pitch_mm";
  row_converter converter(layout, options, out);
  const uint32_t top = layout.max_code;
  std::vector<uint8_t> raw(samples_per_row * bytes_per_sample(layout));
  // wide serves 16-bit samples in host order; for 8 bits it stays empty and raw is handed over
  // directly.
  std::vector<uint16_t> wide(layout.bits == 16 ? samples_per_row : 0);
  for (int32_t y = 0; y < layout.height; ++y) {
    if (plain) {
      for (uint64_t i = 0; i < samples_per_row; ++i) {
        const std::optional<uint32_t> sample = plain_sample(bytes);
        const int32_t x = static_cast<int32_t>(i / layout.channels);
        if (!sample)
          return {"has a damaged sample at pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                  ") (a whole number expected)"};
        // Checked before the casts below, which would cut off the high bits of a larger number.
        if (*sample > top) return {above_maxval(*sample, top, x, y)};
        if (layout.bits == 16)
          wide[i] = static_cast<uint16_t>(*sample);
        else
          raw[i] = static_cast<uint8_t>(*sample);
      }
    } else {
      if (bytes.read(raw.data(), raw.size()) != raw.size())
        return {"is cut short in row " + std::to_string(y) + (bytes.failed() ? " (a read error)" : "")};
      for (uint64_t i = 0; i < samples_per_row; ++i) {
        const uint32_t sample = layout.bits == 16 ? (uint32_t{raw[2 * i]} << 8) | raw[2 * i + 1] : raw[i];
        if (sample > top) return {above_maxval(sample, top, static_cast<int32_t>(i / layout.channels), y)};
        if (layout.bits == 16) wide[i] = static_cast<uint16_t>(sample);
      }
    }
    if (layout.bits == 16)
      converter.put(y, 0, layout.width, wide.data());
    else
      converter.put(y, 0, layout.width, raw.data());
  }
  return {std::move(out)};
}

// Rows advance by width alone, so the samples are expected to be of one channel.
core::refusal write_pgm(const std::string& path, const encoded_samples& s) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return std::string(std::strerror(errno));
  std::string header = "P5\n";
  if (s.pitch_mm) header += "# " + std::string(kPitchComment) + core::number_text(*s.pitch_mm) + "\n";
  header += std::to_string(s.width) + " " + std::to_string(s.height) + "\n" +
            (s.bits == 8 ? "255" : "65535") + "\n";
  bool ok = std::fwrite(header.data(), 1, header.size(), file) == header.size();
  const size_t w = static_cast<size_t>(s.width);
  std::vector<uint8_t> row(w * (s.bits == 8 ? 1 : 2));
  for (int32_t y = 0; ok && y < s.height; ++y) {
    const uint16_t* codes = s.code.data() + w * static_cast<size_t>(y);
    for (size_t x = 0; x < w; ++x) {
      if (s.bits == 8) {
        row[x] = static_cast<uint8_t>(codes[x]);
      } else {
        row[2 * x] = static_cast<uint8_t>(codes[x] >> 8);
        row[2 * x + 1] = static_cast<uint8_t>(codes[x]);
      }
    }
    ok = std::fwrite(row.data(), 1, row.size(), file) == row.size();
  }
  // fclose may change errno, so the cause of a failed write is kept first. fclose runs in either
  // case, and its own error is reported only when the writes went well.
  const int saved = errno;
  if (std::fclose(file) != 0 || !ok) return std::string(std::strerror(ok ? errno : saved));
  return std::nullopt;
}

}  // namespace image
