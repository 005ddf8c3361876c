// A walk over a DICOM file's elements, before DCMTK reads it from memory: DCMTK allocates an
// element's declared length before it reads the value, so a length beyond the bytes there are is
// refused here first. (From a file DCMTK leaves a long value on disk until it is asked for.)
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace image {

// Why the elements' lengths do not fit the bytes (or the transfer syntax is one not read), if so.
[[nodiscard]] std::optional<std::string> dicom_length_refusal(std::string_view bytes);

}  // namespace image
