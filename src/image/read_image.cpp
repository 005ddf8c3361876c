/*
 * Finds an image's format from its first bytes, passes it to the matching reader and puts the name
 * before a refusal. read_image opens a file and read_image_from_memory wraps a buffer; both end in
 * read_source, which reads the head, rewinds and dispatches. PNG, TIFF and DICOM go through the
 * codec table, PGM and PPM straight to read_pnm.
 */
#include "image/read_image.h"

#include <cstring>

#include "image/byte_source.h"
#include "image/image_codecs.h"
#include "image/pnm_format.h"
#include "text/message_text.h"

namespace image {

namespace {

enum class file_kind { unknown, png, tiff, pnm, dicom };

// Told by the first bytes: a file's name may say anything.
file_kind kind_of(const unsigned char* head, size_t size) {
  static constexpr unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (size >= 8 && std::memcmp(head, kPng, 8) == 0) return file_kind::png;
  // The byte order mark decides on which side the version's low byte stands: 42 is classic TIFF,
  // 43 BigTIFF.
  if (size >= 4 && ((head[0] == 'I' && head[1] == 'I' && (head[2] == 42 || head[2] == 43) && head[3] == 0) ||
                    (head[0] == 'M' && head[1] == 'M' && head[2] == 0 && (head[3] == 42 || head[3] == 43))))
    return file_kind::tiff;
  // P1, P4 and P7 are let through too, so that read_pnm can name the kind it refuses.
  if (size >= 2 && head[0] == 'P' && head[1] >= '1' && head[1] <= '7') return file_kind::pnm;
  if (size >= 132 && std::memcmp(head + 128, "DICM", 4) == 0) return file_kind::dicom;
  // A DICOM data set without its preamble and meta header starts with a tag of group 0008.
  if (size >= 8 && head[0] == 0x08 && head[1] == 0x00 && head[3] == 0x00) return file_kind::dicom;
  return file_kind::unknown;
}

read_result read_source(byte_source& bytes, const std::string& name, const std::string* path,
                        const read_options& options) {
  unsigned char head[132] = {};
  const size_t got = bytes.read(head, sizeof head);
  (void)bytes.seek(0);  // back to the start, which is always there
  read_result result{std::string()};
  const file_kind kind = kind_of(head, got);
  std::string why;
  // The table is asked for only when the kind needs it, so a PGM is read even where the codecs
  // cannot be had.
  const codec_table* codecs = kind == file_kind::png || kind == file_kind::tiff || kind == file_kind::dicom
                                  ? image_codecs(why)
                                  : nullptr;
  if (kind != file_kind::pnm && kind != file_kind::unknown && !codecs)
    return {text::shown_name(name) + ": " + why};
  switch (kind) {
    case file_kind::png:
      result = codecs->read_png(bytes, options);
      break;
    case file_kind::tiff:
      result = codecs->read_tiff(bytes, options);
      break;
    case file_kind::pnm:
      result = read_pnm(bytes, options);
      break;
    case file_kind::dicom:
      result = codecs->read_dicom(bytes, path, options);
      break;
    case file_kind::unknown:
      result = {got == 0 ? std::string("is empty")
                         : std::string("is not an image this program reads (PNG, TIFF, PGM, PPM or DICOM)")};
      break;
  }
  // The readers refuse with the cause alone; the name is added here, once for all of them.
  if (!result.ok()) result = {text::shown_name(name) + ": " + result.refusal()};
  return result;
}

}  // namespace

read_result read_image(const std::string& path, const read_options& options) {
  std::string why;
  byte_source bytes(path, why);
  if (!bytes.is_open()) return {text::shown_name(path) + ": " + why};
  return read_source(bytes, path, &path, options);
}

read_result read_image_from_memory(std::string_view bytes, const std::string& name,
                                   const read_options& options) {
  // With no file behind the bytes, the path handed on is null.
  byte_source source(bytes);
  return read_source(source, name, nullptr, options);
}

}  // namespace image
