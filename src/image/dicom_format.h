// DICOM through DCMTK: monochrome 8 or 16 bit, uncompressed little endian (explicit or implicit VR), rescale
// and pixel spacing; written 16 bit, explicit VR. A reader refuses with the cause alone (read_image puts the
// file's name before it); a writer makes a new file at path (the temporary name write_image renames) and
// refuses likewise.
#pragma once

#include <string>

#include "core/input_rules.h"
#include "image/byte_source.h"
#include "image/encoded_samples.h"
#include "image/read_image.h"

namespace image {

// path: the file, when bytes are one: DCMTK then leaves a large pixel element on disk until asked.
[[nodiscard]] read_result read_dicom(byte_source& bytes, const std::string* path,
                                     const read_options& options);
[[nodiscard]] core::refusal write_dicom(const std::string& path, const encoded_samples& samples);

}  // namespace image
