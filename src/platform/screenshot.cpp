// screenshot.cpp -- the PNG written off the loop, under a name of its own.
#include "platform/screenshot.h"

#include <cstdio>
#include <ctime>
#include <vector>

#include "image/png_file.h"
#include "image/rgb_bytes.h"
#include "platform/time_stamped_file.h"

namespace platform {
namespace {

void WritePicture(const std::vector<uint8_t>& rgb, int32_t width, int32_t height, std::time_t now) {
  std::string shown;
  std::string problem;
  const auto png = [&](std::FILE* file) { return image::WritePng(file, rgb, width, height); };
  if (WriteTimeStampedFile("flyover-", now, ".png", png, shown, problem)) {
    std::fprintf(stderr, "Picture saved as %s\n", shown.c_str());
  } else {
    std::fprintf(stderr, "The picture cannot be saved: %s: %s\n", shown.c_str(), problem.c_str());
  }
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

}  // namespace platform
