// screenshot.h -- the window's picture saved as a PNG file in the current folder, on a thread of
// its own, so that neither drawing nor showing waits for the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <thread>

namespace platform {

class ScreenshotSaver {
 public:
  ScreenshotSaver() = default;
  ScreenshotSaver(const ScreenshotSaver&) = delete;
  ScreenshotSaver& operator=(const ScreenshotSaver&) = delete;
  ~ScreenshotSaver() { Wait(); }

  // User-interface thread. Copies the width x height picture (0x00RRGGBB from its top row
  // `topRow` on, the next row down `rowStep` words further, negative for a bottom-up picture) and
  // writes it as flyover-YYYYMMDD-HHMMSS.png, named by the local time now and never over another
  // file (WriteTimeStampedFile); says on standard error where it went, or why it could not be saved.
  void Save(const uint32_t* topRow, int32_t width, int32_t height, ptrdiff_t rowStep);

  // Returns once the last save has finished.
  void Wait();

 private:
  std::thread worker_;
};

}  // namespace platform
