/*
 * Fills one static codec table, in codec_table's field order, with the linked-in functions;
 * image_codecs hands it out and never sets a reason.
 */
#include "image/dicom_format.h"
#include "image/image_codecs.h"
#include "image/png_format.h"
#include "image/tiff_format.h"

namespace image {

const codec_table& linked_image_codecs() {
  static constexpr codec_table table{&read_png,   &write_png,  &read_tiff,
                                     &write_tiff, &read_dicom, &write_dicom};
  return table;
}

const codec_table* image_codecs(std::string&) {
  return &linked_image_codecs();
}

}  // namespace image
