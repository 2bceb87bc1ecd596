// flight.h -- where the live camera is for each frame of a run: a scripted flight's start and
// step, or a camera path.
#pragma once

#include <cstdint>
#include <optional>

#include "camera_path/camera_path.h"
#include "input/camera_state.h"
#include "tools/snapshot/snapshot_options.h"

namespace snapshot {

// Adds the steps in double and stores back as float; the heading is then brought into
// [-pi, pi] by whole turns, as turning keys do. The position wrap is UpdateCamera's.
void StepCamera(input::CameraState& camera, double dx, double dy, double dHeading);

// The frames that film a path at `fps`: one each 1/fps second from its start, as many as cover
// its time, at least one.
int64_t PathFrameCount(const camera_path::CameraPath& path, int32_t fps);

// The flight's clock, as the renderer's tick source: the milliseconds of the frame last placed
// on a path (n * 1000 / fps, rounded), so that the eye follows its eased ground from frame to
// frame as in the viewer; always 0 on a scripted flight, where time plays no part.
uint32_t FlightTicks();

class Flight {
 public:
  // A scripted flight of `options` (its camera, step and frames), or `path` filmed at options' fps.
  Flight(const Options& options, std::optional<camera_path::CameraPath> path);

  int32_t Frames() const { return frames_; }

  // Before frame n, for n = 0, 1, 2 ... in turn: moves the live camera there. A scripted flight
  // starts at its camera and steps on from wherever the frame before left it; a path puts it
  // where the path is n / fps seconds after its start.
  void Place(int32_t n, int32_t mapWidth, int32_t mapHeight, input::CameraState& camera) const;

 private:
  const Options& options_;
  std::optional<camera_path::CameraPath> path_;
  int32_t frames_;
};

}  // namespace snapshot
