/*
 * Turns a monochrome DICOM image into rows for row_converter, and encoded samples into a new DICOM
 * file, both through DCMTK. Reading loads the data set from the path, or from a scratch copy when
 * the bytes are in memory, then checks transfer syntax, bit layout, rescale, size and pixel data
 * length, in that order, before a pixel is touched. The first check that fails returns its cause
 * as text. Writing collects the elements in a data set and saves it once they are all in. Both
 * directions share decimal_string() for numbers in text form.
 */
#include "image/dicom_format.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcistrmb.h>
#include <dcmtk/dcmdata/dctk.h>
#include <dcmtk/oflog/oflog.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/measurement_file.h"
#include "image/dicom_lengths.h"
#include "image/sample_rows.h"

namespace image {

namespace {

// DCMTK reports through its logger on standard error; a refusal says it all in one line.
void quiet_dcmtk() {
  // The log level belongs to the whole process, so this also silences DCMTK for code outside these
  // two functions.
  OFLog::configure(OFLogger::OFF_LOG_LEVEL);
}

// Element values longer than this stay in the file until they are asked for.
constexpr Uint32 kEagerElementBytes = 64 * 1024;

// position selects one value of an element that holds several, separated by backslashes; a value
// that cannot be fetched gives nullopt.
std::optional<std::string> text_of(DcmDataset& data, const DcmTagKey& tag, unsigned long position = 0) {
  OFString value;
  if (data.findAndGetOFString(tag, value, position).bad()) return std::nullopt;
  return std::string(value.c_str());
}

std::optional<double> number_of(DcmDataset& data, const DcmTagKey& tag, unsigned long position = 0) {
  std::optional<std::string> text = text_of(data, tag, position);
  if (!text) return std::nullopt;
  // Decimal strings may be padded with spaces: " 0.143 " has start 1 and end 5, so "0.143" is
  // parsed. A value of spaces alone counts as absent.
  const size_t start = text->find_first_not_of(' ');
  const size_t end = text->find_last_not_of(' ');
  if (start == std::string::npos) return std::nullopt;
  return core::decimal_number(std::string_view(*text).substr(start, end - start + 1));
}

// A spacing element: row and column spacing, used when the two agree.
std::optional<double> spacing_of(DcmDataset& data, const DcmTagKey& tag) {
  const std::optional<double> rows = number_of(data, tag, 0);
  const std::optional<double> columns = number_of(data, tag, 1);
  // Written as !(rows > 0) so that a NaN is turned away along with zero and negative spacings. The
  // tolerance is relative: 0.1 and 0.1 pass, 0.1 and 0.2 do not, and a lone value fails because
  // position 1 is missing.
  if (!rows || !columns || !(*rows > 0) || std::fabs(*rows - *columns) > 1e-9 * *rows) return std::nullopt;
  return *columns;
}

// A decimal string (DS) of at most 16 characters.
std::string decimal_string(double value) {
  char text[32];
  // Gives up precision one digit at a time until the text fits: -1.23456789123e-05 takes 18
  // characters with 12 digits, 17 with 11, and is accepted with 10 as -1.234567891e-05. Short
  // values such as 0.1 pass at the first try.
  for (int digits = 12; digits > 1; --digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    if (std::string(text).size() <= 16) break;
  }
  return text;
}

}  // namespace

read_result read_dicom(byte_source& bytes, const std::string* path, const read_options& options) {
  quiet_dcmtk();
  // In implicit VR the file does not state the value types, and DCMTK looks them up in this
  // dictionary.
  if (!dcmDataDict.isDictionaryLoaded())
    return {"cannot be read: DCMTK's data dictionary is missing (DCMDICTPATH)"};
  // Declared before the file, so that it is removed after DCMTK has let go of it.
  struct removed_at_end {
    std::string name;
    ~removed_at_end() {
      if (!name.empty()) ::unlink(name.c_str());
    }
  } scratch_file;
  std::string& scratch_name = scratch_file.name;
  DcmFileFormat file;
  OFCondition status;
  if (path) {
    // Unknown syntax and automatic detection let DCMTK work out the encoding itself, with or
    // without a file header before the data set.
    status = file.loadFile(path->c_str(), EXS_Unknown, EGL_noChange, kEagerElementBytes, ERM_autoDetect);
  } else {
    // A cause that already starts with "is " stands as the whole message; another one is put after
    // "it ".
    if (std::optional<std::string> why = dicom_length_refusal(bytes.memory()))
      return {why->rfind("is ", 0) == 0 ? *why : "is not a readable DICOM file: it " + *why};
    // From memory DCMTK allocates every element's declared length before reading it, and its
    // guess of a bare data set's encoding can differ from the check above; from a file it leaves
    // large values on disk until they are asked for. So the bytes go through a scratch file.
    char scratch[] = "/tmp/mtf_dicom.XXXXXX";
    // mkstemp writes the real name over the X's in scratch, so the array must be writable and is
    // used as the path from here on.
    const int fd = mkstemp(scratch);
    if (fd < 0) return {std::string("cannot be read: no scratch file: ") + std::strerror(errno)};
    const std::string_view memory = bytes.memory();
    size_t written = 0;
    while (written < memory.size()) {
      const ssize_t n = ::write(fd, memory.data() + written, memory.size() - written);
      if (n <= 0) break;
      written += static_cast<size_t>(n);
    }
    ::close(fd);
    // After a short write, as on a full disk, the truncated copy is not parsed; the bad status
    // leads to the common refusal below.
    if (written == memory.size())
      status = file.loadFile(scratch, EXS_Unknown, EGL_noChange, kEagerElementBytes, ERM_autoDetect);
    else
      status = OFCondition(EC_InvalidStream);
    scratch_name = scratch;  // removed when the reading ends: large values are read from it
  }
  if (status.bad()) return {std::string("is not a readable DICOM file: ") + status.text()};
  DcmDataset& data = *file.getDataset();
  const E_TransferSyntax syntax = data.getOriginalXfer();
  if (syntax != EXS_LittleEndianExplicit && syntax != EXS_LittleEndianImplicit)
    return {"is DICOM in the transfer syntax " + std::string(DcmXfer(syntax).getXferName()) +
            ", which is not read (uncompressed little endian, explicit or implicit VR, is)"};
  // The initial values stand for elements that may be missing: one sample a pixel, unsigned codes.
  Uint16 rows = 0, columns = 0, samples = 1, allocated = 0, stored = 0, high = 0, representation = 0;
  if (data.findAndGetUint16(DCM_Rows, rows).bad() || data.findAndGetUint16(DCM_Columns, columns).bad())
    return {"is DICOM without Rows and Columns: no image"};
  (void)data.findAndGetUint16(DCM_SamplesPerPixel, samples);  // 1 when absent
  if (data.findAndGetUint16(DCM_BitsAllocated, allocated).bad()) return {"is DICOM without BitsAllocated"};
  // With BitsAllocated 16 alone, stored becomes 16 and high 15. A stored of 0 would wrap high to
  // 65535, but the layout check below refuses it.
  if (data.findAndGetUint16(DCM_BitsStored, stored).bad()) stored = allocated;
  if (data.findAndGetUint16(DCM_HighBit, high).bad()) high = static_cast<Uint16>(stored - 1);
  (void)data.findAndGetUint16(DCM_PixelRepresentation, representation);  // unsigned when absent
  const std::string photometric = text_of(data, DCM_PhotometricInterpretation).value_or("MONOCHROME2");
  if (samples != 1 || (photometric != "MONOCHROME1" && photometric != "MONOCHROME2"))
    return {"is DICOM of photometric interpretation " + core::quoted(photometric) + " with " +
            std::to_string(samples) +
            " samples a pixel, which is not read (MONOCHROME1 and MONOCHROME2 are)"};
  // These bounds keep the shift used for unpacking between 0 and allocated - 1. With 16 allocated
  // and 12 stored, high bits 11 to 15 pass; 10 does not, since only 11 bits lie at or below it.
  if ((allocated != 8 && allocated != 16) || stored == 0 || stored > allocated || high >= allocated ||
      high + 1 < stored || (allocated == 8 && representation == 1))
    return {"is DICOM of " + std::to_string(allocated) + " bits allocated, " + std::to_string(stored) +
            " stored, high bit " + std::to_string(high) + (representation == 1 ? ", signed" : "") +
            ", which is not read (8 bits unsigned or 16 bits allocated are)"};

  linear_image out;
  out.info.format = "DICOM";
  out.info.bits_per_sample = stored;
  out.info.channels = 1;
  out.info.photometric = photometric;
  sample_layout layout;
  layout.width = columns;
  layout.height = rows;
  layout.bits = allocated;
  // 12 stored bits give 4095. The shift is done in 32 bits because 16 stored bits need 1 << 16
  // before the subtraction.
  layout.max_code = static_cast<uint32_t>((uint32_t{1} << stored) - 1);
  layout.signed_codes = representation == 1;
  layout.rescaled = true;
  // Without rescale elements the codes pass unchanged (slope 1, intercept 0). The bound below
  // multiplies by 65536, more than the magnitude of any 16 bit code, signed or not.
  layout.slope = number_of(data, DCM_RescaleSlope).value_or(1.0);
  layout.intercept = number_of(data, DCM_RescaleIntercept).value_or(0.0);
  // Every rescaled code must stand as a float.
  if (!(std::fabs(layout.slope) > 0.0 &&
        std::fabs(layout.slope) * 65536.0 + std::fabs(layout.intercept) < 1e30))
    return {"is DICOM with a rescale slope of 0 or a rescale beyond 1e30"};
  layout.default_text = "linear (DICOM default: rescale slope " + decimal_string(layout.slope) +
                        ", intercept " + decimal_string(layout.intercept) + ")";
  if (std::optional<std::string> why = size_refusal(layout, options.limits)) return {*why};

  DcmElement* pixels = nullptr;
  if (data.findAndGetElement(DCM_PixelData, pixels).bad() || !pixels) return {"is DICOM without pixel data"};
  if (pixels->getLength() == DCM_UndefinedLength || pixels->getLength() == 0)
    return {"is DICOM with encapsulated pixel data, which is not read"};
  // Computed as a double because the product can exceed 32 bits: 65535 x 65535 pixels of 2 bytes
  // are 8589672450 bytes. The loops below index the pixel array by rows and columns alone, so this
  // length check must come before them.
  const double needed = double(columns) * rows * (allocated / 8);
  if (std::optional<std::string> why = held_refusal(layout, needed, pixels->getLength(), 1.0)) return {*why};

  // PixelSpacing wins; ImagerPixelSpacing is tried when the first is absent, unusable or has
  // unequal values. If neither serves, no pitch is set here and the image is still read.
  if (std::optional<double> pitch = spacing_of(data, DCM_PixelSpacing)) {
    out.pitch_mm = pitch;
    out.info.pitch_source = "DICOM PixelSpacing";
  } else if ((pitch = spacing_of(data, DCM_ImagerPixelSpacing))) {
    out.pitch_mm = pitch;
    out.info.pitch_source = "DICOM ImagerPixelSpacing";
  }

  row_converter converter(layout, options, out);
  // The stored bits of each code: from the high bit down, sign-extended when signed.
  const int shift = high + 1 - stored;
  const uint32_t mask = layout.max_code;
  // With 12 bits stored and high bit 15 the shift is 4, and raw 0xABC0 gives 0xABC. With high bit
  // 11 and signed codes, raw 0x0FFF has its top stored bit set, so the bits above are filled and
  // the result is 0xFFFF, which is -1 in 16 bits. Codes of 16 stored bits already carry their sign
  // in place.
  auto code_of = [&](uint32_t raw) -> uint16_t {
    uint32_t code = (raw >> shift) & mask;
    if (layout.signed_codes && stored < 16 && (code >> (stored - 1)) != 0) code |= ~mask;
    return static_cast<uint16_t>(code);
  };
  std::vector<uint16_t> row16(columns);
  std::vector<uint8_t> row8(columns);
  if (allocated == 16) {
    Uint16* codes = nullptr;
    // A value above kEagerElementBytes is loaded from disk only now, so the scratch file must
    // still exist. The array belongs to the element, and file must outlive the loop.
    if (pixels->getUint16Array(codes).bad() || !codes) return {"is DICOM whose pixel data cannot be read"};
    for (int32_t y = 0; y < rows; ++y) {
      // size_t keeps the index from overflowing an int in large images.
      for (int32_t x = 0; x < columns; ++x) row16[x] = code_of(codes[size_t(y) * columns + x]);
      converter.put(y, 0, columns, row16.data());
    }
  } else {
    Uint8* codes = nullptr;
    if (pixels->getUint8Array(codes).bad() || !codes) return {"is DICOM whose pixel data cannot be read"};
    // At most 8 bits are stored here and signed codes were refused, so narrowing each code to a
    // byte loses nothing.
    for (int32_t y = 0; y < rows; ++y) {
      for (int32_t x = 0; x < columns; ++x)
        row8[x] = static_cast<uint8_t>(code_of(codes[size_t(y) * columns + x]));
      converter.put(y, 0, columns, row8.data());
    }
  }
  return {std::move(out)};
}

core::refusal write_dicom(const std::string& path, const encoded_samples& s) {
  quiet_dcmtk();
  // Rows and Columns are 16 bit elements; without this check a width of 65536 would be cast to 0.
  if (s.width > 65535 || s.height > 65535)
    return "DICOM holds at most 65535 x 65535 pixels, not " + std::to_string(s.width) + " x " +
           std::to_string(s.height);
  DcmFileFormat file;
  DcmDataset& data = *file.getDataset();
  // One buffer serves all three identifiers, since each insertion copies the text before the next
  // one is generated.
  char uid[100];
  // ok stays false after the first failure and && skips the remaining insertions, so a single test
  // before saving covers them all.
  bool ok = data.putAndInsertString(DCM_SOPClassUID, UID_SecondaryCaptureImageStorage).good();
  ok = ok &&
       data.putAndInsertString(DCM_SOPInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_INSTANCE_UID_ROOT))
           .good();
  ok = ok &&
       data.putAndInsertString(DCM_StudyInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_STUDY_UID_ROOT))
           .good();
  ok = ok &&
       data.putAndInsertString(DCM_SeriesInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_SERIES_UID_ROOT))
           .good();
  ok = ok && data.putAndInsertString(DCM_Modality, "OT").good();
  ok = ok && data.putAndInsertString(DCM_ConversionType, "SYN").good();  // synthetic: a drawn target
  ok = ok && data.putAndInsertUint16(DCM_Rows, static_cast<Uint16>(s.height)).good();
  ok = ok && data.putAndInsertUint16(DCM_Columns, static_cast<Uint16>(s.width)).good();
  ok = ok && data.putAndInsertUint16(DCM_SamplesPerPixel, 1).good();
  ok = ok && data.putAndInsertString(DCM_PhotometricInterpretation, "MONOCHROME2").good();
  ok = ok && data.putAndInsertUint16(DCM_BitsAllocated, static_cast<Uint16>(s.bits)).good();
  ok = ok && data.putAndInsertUint16(DCM_BitsStored, static_cast<Uint16>(s.bits)).good();
  // The codes fill the allocated bits from bit 0 up, so read_dicom unpacks them with a shift of 0.
  ok = ok && data.putAndInsertUint16(DCM_HighBit, static_cast<Uint16>(s.bits - 1)).good();
  ok = ok && data.putAndInsertUint16(DCM_PixelRepresentation, 0).good();
  if (s.pitch_mm) {
    // The element takes row and column spacing; the same text goes in twice, 0.143 as 0.143\0.143,
    // which spacing_of() accepts as equal.
    const std::string spacing = decimal_string(*s.pitch_mm);
    ok = ok && data.putAndInsertString(DCM_PixelSpacing, (spacing + "\\" + spacing).c_str()).good();
  }
  if (s.bits == 16) {
    ok = ok && data.putAndInsertUint16Array(DCM_PixelData, s.code.data(), s.code.size()).good();
  } else {
    // The samples are held in 16 bit codes, and this copy keeps the low byte of each, so 8 bit
    // samples must not exceed 255.
    std::vector<Uint8> codes(s.code.begin(), s.code.end());
    ok = ok && data.putAndInsertUint8Array(DCM_PixelData, codes.data(), codes.size()).good();
  }
  if (!ok) return "the DICOM data set cannot be made";
  // Explicit little endian is one of the two transfer syntaxes that read_dicom takes back.
  const OFCondition saved = file.saveFile(path.c_str(), EXS_LittleEndianExplicit);
  if (saved.bad()) return std::string(saved.text());
  return std::nullopt;
}

}  // namespace image
