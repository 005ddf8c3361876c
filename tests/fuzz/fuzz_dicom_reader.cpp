// DICOM files as they come: an image or one line.
#include "image/dicom_format.h"
#include "image_reader_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  check_image_reader(input_text(data, size),
                     [](image::byte_source& source, const image::read_options& options) {
                       return image::read_dicom(source, nullptr, options);
                     });
  return 0;
}
