// TIFF through libtiff: 8 and 16 bit integers and 32 bit floats, strips or tiles, uncompressed, LZW or
// deflate; written grey in strips. A reader refuses with the cause alone (read_image puts the file's name
// before it); a writer makes a new file at path (the temporary name write_image renames) and refuses
// likewise.
#pragma once

#include <string>

#include "core/input_rules.h"
#include "image/byte_source.h"
#include "image/encoded_samples.h"
#include "image/read_image.h"

namespace image {

[[nodiscard]] read_result read_tiff(byte_source& bytes, const read_options& options);
[[nodiscard]] core::refusal write_tiff(const std::string& path, const encoded_samples& samples);

}  // namespace image
