/*
 * Builds JSON tokens from raw bytes and optional numbers. json_string walks the text once, copying
 * whole UTF-8 sequences that utf8_length accepts and replacing or escaping what JSON can't carry
 * as it stands.
 */
#include "mtfcalc/json_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "core/number_text.h"

namespace mtfcalc {

namespace {

// The length of the UTF-8 sequence at text[i], or 0 when it is not one.
[[nodiscard]] size_t utf8_length(std::string_view text, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  size_t n = 0;
  uint32_t code = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2;
    code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3;
    code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4;
    code = lead & 0x07u;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is refused before its missing bytes are read.
  if (i + n > text.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0u) != 0x80u) return 0;
    code = (code << 6) | (byte(i + k) & 0x3Fu);
  }
  // The least code point for each length, indexed by n, rejects overlong forms: E0 80 80 decodes
  // to 0, below 0x800. Surrogates are refused too.
  const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < least[n] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return n;
}

}  // namespace

std::string json_string(std::string_view text) {
  std::string out = "\"";
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      const size_t n = utf8_length(text, i);
      out += n == 0 ? "\xEF\xBF\xBD" : std::string(text.substr(i, n));
      // After a bad byte only that byte is skipped, so C3 41 becomes U+FFFD followed by A.
      i += n == 0 ? 1 : n;
      continue;
    }
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
    ++i;
  }
  return out + "\"";
}

std::string json_number(std::optional<double> value) {
  // JSON has no spelling for infinity or NaN.
  if (!value || !std::isfinite(*value)) return "null";
  return core::number_text(*value);
}

}  // namespace mtfcalc
