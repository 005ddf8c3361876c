// The readers and writers that need libpng, libtiff and DCMTK, reached through one table, so that
// a program may load them only when it meets such a file: linking the three libraries cost every
// start of mtfcalc some 2 ms, most of a short run.
//
// image_codecs() is defined once per program: by linked_image_codecs.cpp (in this library: the
// codecs linked in, as in the tests and the Python module) or by apps/image_codecs_loader.cpp (the
// program's own object: the module mtf_image_codecs.so beside the program, opened on first use).
#pragma once

#include <string>

#include "core/input_rules.h"
#include "image/byte_source.h"
#include "image/encoded_samples.h"
#include "image/read_image.h"

namespace image {

struct codec_table {
  read_result (*read_png)(byte_source& bytes, const read_options& options);
  core::refusal (*write_png)(const std::string& path, const encoded_samples& samples);
  read_result (*read_tiff)(byte_source& bytes, const read_options& options);
  core::refusal (*write_tiff)(const std::string& path, const encoded_samples& samples);
  read_result (*read_dicom)(byte_source& bytes, const std::string* path, const read_options& options);
  core::refusal (*write_dicom)(const std::string& path, const encoded_samples& samples);
};

// The codecs; nullptr when they cannot be had, why then says why.
[[nodiscard]] const codec_table* image_codecs(std::string& why);

// The table of the codecs linked into this binary (the module's entry hands it out).
[[nodiscard]] const codec_table& linked_image_codecs();

}  // namespace image
