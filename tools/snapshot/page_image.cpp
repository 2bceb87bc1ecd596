// page_image.cpp -- PPM and PNG output of a page; pages are stored bottom-up, pictures top-down.
#include "tools/snapshot/page_image.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace snapshot {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The picture's RGB bytes, row 0 being the page's top row.
std::vector<uint8_t> TopDownRgb(const uint32_t* page, int32_t width, int32_t height) {
  std::vector<uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
  uint8_t* out = rgb.data();
  for (int32_t row = height - 1; row >= 0; --row) {
    const uint32_t* in = page + static_cast<std::size_t>(row) * width;
    for (int32_t c = 0; c < width; ++c) {
      *out++ = static_cast<uint8_t>(in[c] >> 16);
      *out++ = static_cast<uint8_t>(in[c] >> 8);
      *out++ = static_cast<uint8_t>(in[c]);
    }
  }
  return rgb;
}

bool WritePpm(std::FILE* file, const std::vector<uint8_t>& rgb, int32_t width, int32_t height) {
  return std::fprintf(file, "P6\n%d %d\n255\n", width, height) > 0 &&
         std::fwrite(rgb.data(), 1, rgb.size(), file) == rgb.size();
}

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

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

bool WritePageImage(const std::string& path, const uint32_t* page, int32_t width, int32_t height,
                    std::string& error) {
  const bool png = EndsWith(path, ".png");
  if (!png && !EndsWith(path, ".ppm")) {
    error = path + ": the name must end in .ppm or .png";
    return false;
  }
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    error = path + ": cannot open for writing: " + std::strerror(errno);
    return false;
  }
  const std::vector<uint8_t> rgb = TopDownRgb(page, width, height);
  const bool written = png ? WritePng(file.get(), rgb, width, height) : WritePpm(file.get(), rgb, width, height);
  const bool closed = std::fclose(file.release()) == 0;
  if (!written || !closed) {
    error = path + ": writing failed";
    return false;
  }
  return true;
}

}  // namespace snapshot
