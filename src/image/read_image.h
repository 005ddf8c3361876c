// Reading an image file (PNG, TIFF, PGM/PPM, DICOM; told by its first bytes, not its name) into
// linear intensities, or one line saying why not.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "image/linear_image.h"
#include "image/read_options.h"

namespace image {

struct [[nodiscard]] read_result {
  std::variant<linear_image, std::string> outcome;
  [[nodiscard]] bool ok() const { return std::holds_alternative<linear_image>(outcome); }
  // Only when ok().
  [[nodiscard]] const linear_image& image() const { return std::get<linear_image>(outcome); }
  [[nodiscard]] linear_image& image() { return std::get<linear_image>(outcome); }
  // Only when !ok(): one line, the file's name (text::shown_name) first, then the cause.
  [[nodiscard]] const std::string& refusal() const { return std::get<std::string>(outcome); }
};

[[nodiscard]] read_result read_image(const std::string& path, const read_options& options);
// The same from bytes in memory; name stands for the file in a refusal.
[[nodiscard]] read_result read_image_from_memory(std::string_view bytes, const std::string& name,
                                                 const read_options& options);

}  // namespace image
