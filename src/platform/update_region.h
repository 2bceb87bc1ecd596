// update_region.h -- the part of a window waiting to be painted, shared between threads.
#pragma once

#include <mutex>
#include <optional>

#include "platform/window.h"

namespace platform {

// Requests from any thread grow one rectangle; the user-interface thread takes it whole.
class UpdateRegion {
 public:
  // The window's client area, to which every request is clipped. The user-interface thread sets it
  // when the window is made and whenever its size changes; a request pending is clipped again.
  void SetBounds(const Rect& bounds);

  // Adds `rect` (clipped to the bounds; all of them when null). True when the region was empty
  // before, that is when the caller must wake the user-interface thread for a paint.
  bool Add(const Rect* rect);

  // The rectangle to paint, now emptied; nothing when no paint is pending.
  std::optional<Rect> Take();

  bool Pending();

  // A destroyed window ignores every later request.
  void Close();

 private:
  std::mutex mutex_;
  Rect bounds_;
  std::optional<Rect> pending_;
  bool closed_ = false;
};

}  // namespace platform
