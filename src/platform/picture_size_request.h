// picture_size_request.h -- the picture size ResizePicture asks for, handed from any thread to the
// user-interface thread, which makes the picture of that size.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>

#include "platform/window.h"

namespace platform {

// A later request replaces one not yet taken: only the last size asked for is made.
class PictureSizeRequest {
 public:
  // Any thread.
  void Ask(int32_t width, int32_t height) {
    std::lock_guard guard(mutex_);
    wanted_ = Rect{0, 0, width, height};
  }

  // The size last asked for, now taken; nothing when none is waiting. User-interface thread.
  std::optional<Rect> Take() {
    std::lock_guard guard(mutex_);
    std::optional<Rect> taken;
    taken.swap(wanted_);
    return taken;
  }

 private:
  std::mutex mutex_;
  std::optional<Rect> wanted_;
};

}  // namespace platform
