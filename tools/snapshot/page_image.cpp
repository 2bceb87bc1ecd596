// page_image.cpp -- PPM and PNG output of a page; pages are stored bottom-up, pictures top-down.
#include "tools/snapshot/page_image.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "image/png_file.h"
#include "image/rgb_bytes.h"
#include "platform/open_file.h"
#include "platform/utf8_path.h"

namespace snapshot {

namespace {

// Writes a page as a PNG or PPM picture, chosen by the ending of the name. WritePageImage checks
// the name before opening anything, turns the bottom-up page into top-down RGB bytes and passes
// them to the matching writer. It closes the file by hand to see the result; FileCloser covers an
// exception before that.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

bool WritePpm(std::FILE* file, const std::vector<uint8_t>& rgb, int32_t width, int32_t height) {
  return std::fprintf(file, "P6\n%d %d\n255\n", width, height) > 0 &&
         std::fwrite(rgb.data(), 1, rgb.size(), file) == rgb.size();
}

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

bool IsWritablePictureName(const std::string& path, std::string& error) {
  if (!EndsWith(path, ".png") && !EndsWith(path, ".ppm")) {
    error = path + ": the name must end in .ppm or .png";
    return false;
  }
  return true;
}

bool WritePageImage(const std::string& path, const uint32_t* page, int32_t width, int32_t height,
                    std::string& error) {
  if (!IsWritablePictureName(path, error)) return false;
  const bool png = EndsWith(path, ".png");
  File file(platform::OpenFile(platform::PathFromUtf8(path), "wb"));
  if (!file) {
    error = path + ": cannot open for writing: " + std::strerror(errno);
    return false;
  }
  // Starts at the row stored last and steps back: at 640 x 480 the first pixel is page[479 * 640]
  // and the stride -640.
  const std::vector<uint8_t> rgb =
      image::RgbBytes(page + static_cast<std::ptrdiff_t>(height - 1) * width, width, height, -width);
  const bool written = png ? image::WritePng(file.get(), rgb, width, height) : WritePpm(file.get(), rgb, width, height);
  // fclose flushes buffered bytes, so a full disk may show only here; release() keeps FileCloser
  // from closing twice.
  const bool closed = std::fclose(file.release()) == 0;
  if (!written || !closed) {
    error = path + ": writing failed";
    return false;
  }
  return true;
}

}  // namespace snapshot
