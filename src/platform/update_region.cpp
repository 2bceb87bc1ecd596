// update_region.cpp -- growing and taking the pending paint rectangle.
#include "platform/update_region.h"

#include <algorithm>

#include "platform/surface.h"

namespace platform {

bool UpdateRegion::Add(const Rect* rect, const Rect& bounds) {
  const Rect added = rect != nullptr ? Intersect(*rect, bounds) : bounds;
  if (IsEmpty(added)) {
    return false;
  }
  std::lock_guard guard(mutex_);
  if (closed_) {
    return false;
  }
  if (!pending_) {
    pending_ = added;
    return true;
  }
  Rect& r = *pending_;
  r = Rect{std::min(r.left, added.left), std::min(r.top, added.top), std::max(r.right, added.right),
           std::max(r.bottom, added.bottom)};
  return false;
}

std::optional<Rect> UpdateRegion::Take() {
  std::lock_guard guard(mutex_);
  std::optional<Rect> taken;
  taken.swap(pending_);
  return taken;
}

bool UpdateRegion::Pending() {
  std::lock_guard guard(mutex_);
  return pending_.has_value();
}

void UpdateRegion::Close() {
  std::lock_guard guard(mutex_);
  closed_ = true;
  pending_.reset();
}

}  // namespace platform
