// The module that holds the image codecs for programs that load them (image_codecs.h).
#pragma once

namespace image {
struct codec_table;
}

// The module's entry: the table of the codecs linked into it.
extern "C" const image::codec_table* mtf_image_codecs();

namespace image {

inline constexpr const char* kImageCodecsModuleName = "mtf_image_codecs.so";
// The entry's name.
inline constexpr const char* kImageCodecsEntry = "mtf_image_codecs";

}  // namespace image
