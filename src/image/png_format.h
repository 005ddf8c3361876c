// PNG through libpng: 1 to 16 bits, grey, grey+alpha, palette, RGB, RGBA; written grey.
// A reader refuses with the cause alone (read_image puts the file's name before it); a writer
// makes a new file at path (the temporary name write_image renames) and refuses likewise.
#pragma once

#include <string>

#include "core/input_rules.h"
#include "image/byte_source.h"
#include "image/encoded_samples.h"
#include "image/read_image.h"

namespace image {

[[nodiscard]] read_result read_png(byte_source& bytes, const read_options& options);
[[nodiscard]] core::refusal write_png(const std::string& path, const encoded_samples& samples);

}  // namespace image
