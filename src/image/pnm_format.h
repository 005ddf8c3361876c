// Netpbm grey and colour maps (P2, P5, P3, P6; maxval up to 65535), by hand; written P5.
// A reader refuses with the cause alone (read_image puts the file's name before it); a writer
// makes a new file at path (the temporary name write_image renames) and refuses likewise.
#pragma once

#include <string>

#include "core/input_rules.h"
#include "image/byte_source.h"
#include "image/encoded_samples.h"
#include "image/read_image.h"

namespace image {

[[nodiscard]] read_result read_pnm(byte_source& bytes, const read_options& options);
[[nodiscard]] core::refusal write_pgm(const std::string& path, const encoded_samples& samples);

}  // namespace image
