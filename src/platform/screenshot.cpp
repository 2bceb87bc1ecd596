// screenshot.cpp -- numbered file names that never overwrite, and the PNG written off the loop.
#include "platform/screenshot.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "image/png_file.h"
#include "image/rgb_bytes.h"
#include "platform/open_file.h"
#include "platform/utf8_path.h"

namespace platform {
namespace {

// The name the user can find the file by, from wherever they look.
std::string Shown(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(PathFromUtf8(path), error);
  return error ? path : Utf8Of(absolute);
}

void WritePicture(const std::vector<uint8_t>& rgb, int32_t width, int32_t height, std::time_t now) {
  std::string path;
  std::FILE* file = CreateUnusedFile(ScreenshotStem(now), path);
  if (file == nullptr) {
    std::fprintf(stderr, "The picture cannot be saved: %s: %s\n", Shown(path).c_str(), std::strerror(errno));
    return;
  }
  const bool written = image::WritePng(file, rgb, width, height);
  if (std::fclose(file) != 0 || !written) {
    std::error_code ignored;
    std::filesystem::remove(PathFromUtf8(path), ignored);  // no cut picture is left behind
    std::fprintf(stderr, "The picture cannot be saved: %s: writing failed\n", Shown(path).c_str());
    return;
  }
  std::fprintf(stderr, "Picture saved as %s\n", Shown(path).c_str());
}

}  // namespace

void ScreenshotSaver::Save(const uint32_t* topRow, int32_t width, int32_t height, ptrdiff_t rowStep) {
  const std::time_t now = std::time(nullptr);
  std::vector<uint8_t> rgb = image::RgbBytes(topRow, width, height, rowStep);
  Wait();  // one save at a time: a second press within the same moment waits for the first
  worker_ = std::thread([rgb = std::move(rgb), width, height, now] { WritePicture(rgb, width, height, now); });
}

void ScreenshotSaver::Wait() {
  if (worker_.joinable()) {
    worker_.join();
  }
}

std::string ScreenshotStem(std::time_t now) {
  std::tm local{};
  localtime_r(&now, &local);
  char stem[32];
  std::strftime(stem, sizeof stem, "flyover-%Y%m%d-%H%M%S", &local);
  return stem;
}

std::FILE* CreateUnusedFile(const std::string& stem, std::string& path) {
  for (int number = 1;; ++number) {
    path = number == 1 ? stem + ".png" : stem + "-" + std::to_string(number) + ".png";
    std::FILE* file = OpenFile(PathFromUtf8(path), "wbx");  // "x": fails when the file exists
    if (file != nullptr || errno != EEXIST) {
      return file;
    }
  }
}

}  // namespace platform
