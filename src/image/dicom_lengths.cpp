/*
 * Steps through a DICOM byte buffer from element to element and returns a reason as soon as a
 * declared length runs past the bytes. dicom_length_refusal reads the meta group itself, picks
 * implicit or explicit VR from it, then hands its position on to walker for the rest. In walker,
 * walk reads the tags and value steps over the contents or, for an undefined length, calls walk
 * again. Both share the position at, which only moves forward, and the first failure recorded in
 * why.
 */
#include "image/dicom_lengths.h"

#include <cstdint>
#include <cstring>

#include "core/input_rules.h"

namespace image {

namespace {

constexpr uint32_t kUndefinedLength = 0xFFFFFFFF;
constexpr int kDeepestNesting = 16;
constexpr std::string_view kImplicitLittleEndian = "1.2.840.10008.1.2";
constexpr std::string_view kExplicitLittleEndian = "1.2.840.10008.1.2.1";

// Callers make sure that at + 1 lies inside b. The casts keep a byte of 0x80 or more from turning
// negative: FE FF gives 0xFFFE.
uint16_t u16(std::string_view b, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1])
                                                                       << 8);
}
uint32_t u32(std::string_view b, size_t at) {
  return u16(b, at) | uint32_t{u16(b, at + 2)} << 16;
}

bool long_form_vr(std::string_view vr) {
  // These carry two reserved bytes and then a 4-byte length, so their header takes 12 bytes; the
  // others have a 2-byte length in an 8-byte header.
  for (const char* v : {"OB", "OD", "OF", "OL", "OV", "OW", "SQ", "SV", "UC", "UN", "UR", "UT", "UV"})
    if (vr == v) return true;
  return false;
}

// The value representations DCMTK knows, by which it tells an explicit data set from an implicit one.
bool is_vr(std::string_view vr) {
  for (const char* v :
       {"AE", "AS", "AT", "CS", "DA", "DS", "DT", "FD", "FL", "IS", "LO", "LT", "OB", "OD", "OF", "OL", "OV",
        "OW", "PN", "SH", "SL", "SQ", "SS", "ST", "SV", "TM", "UC", "UI", "UL", "UN", "UR", "US", "UT", "UV"})
    if (vr == v) return true;
  return false;
}

struct walker {
  std::string_view b;
  bool implicit_vr;
  std::optional<std::string> why;

  bool fail(const std::string& what) {
    if (!why) why = what;
    return false;
  }

  // Elements from at to end (or to a delimiter when end is unknown); at moves past them.
  bool walk(size_t& at, size_t end, bool until_delimiter, int depth) {
    // A sequence and its item each take a level when both have undefined length, so eight such
    // pairs nested reach depth 16 and the next sequence is refused. The limit bounds the
    // recursion.
    if (depth > kDeepestNesting) return fail("nests its sequences too deep");
    while (at < end) {
      if (end - at < 8) return fail("ends inside an element's tag");
      const uint16_t group = u16(b, at), number = u16(b, at + 2);
      if (group == 0xFFFE) {  // an item or a delimiter: tag and a 4-byte length
        const uint32_t length = u32(b, at + 4);
        at += 8;
        // Either delimiter ends the innermost open walk; at the top level, where none is awaited,
        // it is stepped over.
        if (number == 0xE00D || number == 0xE0DD) {
          if (until_delimiter) return true;
          continue;
        }
        if (number != 0xE000) return fail("has a damaged item tag");
        if (!value(at, end, length, depth)) return false;
        continue;
      }
      const bool meta = group == 0x0002;
      uint32_t length = 0;
      std::string_view vr;
      if (implicit_vr && !meta) {
        length = u32(b, at + 4);
        at += 8;
      } else {
        vr = b.substr(at + 4, 2);
        if (!is_vr(vr)) return fail("has an element without a value representation where one belongs");
        if (long_form_vr(vr)) {
          if (end - at < 12) return fail("ends inside an element's tag");
          length = u32(b, at + 8);
          at += 12;
        } else {
          length = u16(b, at + 6);
          at += 8;
        }
      }
      if (!value(at, end, length, depth)) return false;
    }
    // Reaching end is a success only when no delimiter was awaited.
    return !until_delimiter || fail("ends inside a sequence of undefined length");
  }

  bool value(size_t& at, size_t end, uint32_t length, int depth) {
    if (length == kUndefinedLength) return walk(at, end, true, depth + 1);
    // at never passes end, so the subtraction cannot wrap. A known length is stepped over whole,
    // and elements nested in it are not visited.
    if (length > end - at)
      return fail("claims an element of " + std::to_string(length) + " bytes where " +
                  std::to_string(end - at) + " remain");
    at += length;
    return true;
  }
};

}  // namespace

std::optional<std::string> dicom_length_refusal(std::string_view bytes) {
  size_t at = 0;
  bool implicit_vr = true;
  if (bytes.size() >= 132 && std::memcmp(bytes.data() + 128, "DICM", 4) == 0) {
    // The meta group, explicit VR always; its transfer syntax tells how the rest is encoded.
    at = 132;
    std::string syntax;
    while (at + 8 <= bytes.size() && u16(bytes, at) == 0x0002) {
      // DCMTK takes an unknown representation's length as four bytes: one is refused here.
      if (!is_vr(bytes.substr(at + 4, 2)))
        return "has an element without a value representation where one belongs";
      const bool long_form = long_form_vr(bytes.substr(at + 4, 2));
      const size_t header = long_form ? 12 : 8;
      if (at + header > bytes.size()) return "ends inside an element's tag";
      const uint32_t length = long_form ? u32(bytes, at + 8) : u16(bytes, at + 6);
      if (length > bytes.size() - (at + header))
        return "claims an element of " + std::to_string(length) + " bytes where " +
               std::to_string(bytes.size() - (at + header)) + " remain";
      if (u16(bytes, at + 2) == 0x0010) syntax = std::string(bytes.substr(at + header, length));
      at += header + length;
    }
    while (!syntax.empty() && (syntax.back() == '\0' || syntax.back() == ' ')) syntax.pop_back();
    // A meta group without a transfer syntax leaves syntax empty, which is refused here as well.
    if (syntax != kImplicitLittleEndian && syntax != kExplicitLittleEndian)
      return "is DICOM in the transfer syntax " + core::quoted(syntax) +
             ", which is not read (uncompressed little endian, explicit or implicit VR, is)";
    implicit_vr = syntax == kImplicitLittleEndian;
  } else if (bytes.size() >= 6 && is_vr(bytes.substr(4, 2))) {
    implicit_vr = false;  // a bare data set in explicit VR, as DCMTK takes one
  }
  walker rest{bytes, implicit_vr, std::nullopt};
  // A false from walk has gone through fail, so why is set here. Empty input passes: there is no
  // element to step over.
  if (!rest.walk(at, bytes.size(), false, 0)) return rest.why;
  return std::nullopt;
}

}  // namespace image
