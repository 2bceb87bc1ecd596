// flight.cpp -- the per-frame camera of a scripted flight or of a camera path.
#include "tools/snapshot/flight.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "camera_path/camera_pose.h"
#include "input/angles.h"

namespace snapshot {

void StepCamera(input::CameraState& camera, double dx, double dy, double dHeading) {
  camera.x = static_cast<float>(double{camera.x} + dx);
  camera.y = static_cast<float>(double{camera.y} + dy);
  camera.heading = static_cast<float>(double{camera.heading} + dHeading);
  const double turn = 2.0 * double{input::kPi};
  while (camera.heading < -input::kPi) camera.heading = static_cast<float>(double{camera.heading} + turn);
  while (camera.heading > input::kPi) camera.heading = static_cast<float>(double{camera.heading} - turn);
}

namespace {

uint32_t flightTick = 0;  // the frame last placed on a path; the drawing thread alone

}  // namespace

uint32_t FlightTicks() { return flightTick; }

int64_t PathFrameCount(const camera_path::CameraPath& path, int32_t fps) {
  // A hair less than the exact product, so that a 60 s path at 60 fps is 3600 frames, not 3601.
  const double frames = std::ceil((path.EndTime() - path.StartTime()) * fps - 1e-6);
  return std::max<int64_t>(1, static_cast<int64_t>(frames));
}

Flight::Flight(const Options& options, std::optional<camera_path::CameraPath> path)
    : options_(options), path_(std::move(path)),
      frames_(path_ ? static_cast<int32_t>(PathFrameCount(*path_, options.film.fps)) : options.frames) {}

void Flight::Place(int32_t n, int32_t mapWidth, int32_t mapHeight, input::CameraState& camera) const {
  if (path_) {
    const double seconds = static_cast<double>(n) / options_.film.fps;
    flightTick = static_cast<uint32_t>(std::lround(seconds * 1000.0));
    camera_path::PlaceCamera(path_->At(path_->StartTime() + seconds), mapWidth, mapHeight, camera);
  } else if (n == 0) {
    camera = {options_.x, options_.y, 0.0f, options_.heading, options_.horizon};
  } else {
    StepCamera(camera, options_.stepX, options_.stepY, options_.stepHeading);
  }
}

}  // namespace snapshot
