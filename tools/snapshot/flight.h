// flight.h -- how the tool moves the live camera from one frame to the next.
#pragma once

#include "input/camera_state.h"

namespace snapshot {

// Adds the steps in double and stores back as float; the heading is then brought into
// [-pi, pi] by whole turns, as turning keys do. The position wrap is UpdateCamera's.
void StepCamera(input::CameraState& camera, double dx, double dy, double dHeading);

}  // namespace snapshot
