// png_file.cpp -- PNG output through libpng.
#include "image/png_file.h"

#include <png.h>

namespace image {

// libpng reports errors by longjmp, so nothing here that needs a destructor is created after setjmp.
bool WritePng(std::FILE* file, const std::vector<uint8_t>& rgb, int32_t width, int32_t height) {
  std::vector<png_const_bytep> rows(static_cast<std::size_t>(height));
  for (int32_t r = 0; r < height; ++r) rows[r] = rgb.data() + static_cast<std::size_t>(r) * width * 3;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, const_cast<png_bytepp>(rows.data()));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace image
