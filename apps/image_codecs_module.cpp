// The entry of mtf_image_codecs.so: the table of the codecs linked into it.
#include "image_codecs_module.h"

#include "image/image_codecs.h"

extern "C" __attribute__((visibility("default"))) const image::codec_table* mtf_image_codecs() {
  return &image::linked_image_codecs();
}
