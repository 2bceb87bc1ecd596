// flight.cpp -- the per-frame camera step of a scripted flight.
#include "tools/snapshot/flight.h"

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

}  // namespace snapshot
