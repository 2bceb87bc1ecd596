// update_region.cpp -- growing and taking the pending paint rectangle.
#include "platform/update_region.h"

#include <algorithm>

#include "platform/surface.h"

namespace platform {

// Merges paint requests into one bounding rectangle under a mutex, so a paint may cover area that
// nobody asked for. Only the request that finds nothing pending gets true from Add; later ones
// join it without another wake-up.
void UpdateRegion::SetBounds(const Rect& bounds) {
  std::lock_guard guard(mutex_);
  bounds_ = bounds;
  if (pending_) {
    pending_ = Intersect(*pending_, bounds);
    if (IsEmpty(*pending_)) pending_.reset();
  }
}

bool UpdateRegion::Add(const Rect* rect) {
  std::lock_guard guard(mutex_);
  const Rect added = rect != nullptr ? Intersect(*rect, bounds_) : bounds_;
  if (IsEmpty(added) || closed_) {
    return false;
  }
  if (!pending_) {
    pending_ = added;
    return true;
  }
  Rect& r = *pending_;
  // Requests (0, 0, 10, 10) and (20, 20, 30, 30) leave (0, 0, 30, 30).
  r = Rect{std::min(r.left, added.left), std::min(r.top, added.top), std::max(r.right, added.right),
           std::max(r.bottom, added.bottom)};
  return false;
}

std::optional<Rect> UpdateRegion::Take() {
  std::lock_guard guard(mutex_);
  std::optional<Rect> taken;
  // The swap empties pending_ under the same lock, so the next request accepted returns true
  // again.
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
