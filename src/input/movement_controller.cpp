// movement_controller.cpp -- held keys applied for the time they are held, and the position wrap.
#include "input/movement_controller.h"

#include <cmath>

#include "input/angles.h"
#include "input/heading_trig.h"
#include "platform/ticks.h"

namespace input {

namespace {

// Rates per second and the per-millisecond factor, as the single-precision constants multiplied.
constexpr float kMoveRate = 200.0f;
constexpr float kTurnRate = 0.5f;
constexpr float kHorizonRate = 100.0f;
constexpr float kPerMs = 0.001f;
constexpr int32_t kHorizonTop = 480;
constexpr int32_t kHorizonBottom = 240;
constexpr double kFullTurn = 2.0 * double{kPi};

// A counter that has wrapped, or a stamp from the future, gives no time at all.
uint32_t Elapsed(uint32_t stamp, uint32_t now) { return now > stamp ? now - stamp : 0; }

bool IsAction(CameraAction action) { return action >= 0 && action < kActionCount; }

// Keeps a coordinate within [margin, margin + size], both ends included. Each step is stored back
// as float, as the field keeps it.
float WrapCoordinate(float v, int32_t size) {
  if (size <= 0) return v;  // the loops would never end
  while (v < kWrapMargin) v = static_cast<float>(double{v} + size);
  while (v > kWrapMargin + size) v = static_cast<float>(double{v} - size);
  return v;
}

}  // namespace

MovementController::MovementController() : tickCount(platform::TickCount) {}

void MovementController::OnKey(CameraAction action, bool pressed) {
  if (!IsAction(action)) return;  // no key state to index
  std::lock_guard<std::mutex> guard(lock);
  const uint32_t now = tickCount();
  if (pressed) {
    // A repeated press of a held key neither restarts its stamp nor moves anything.
    if (!keyDown[action]) {
      keyDown[action] = true;
      keyTime[action] = now;
    }
  } else if (keyDown[action]) {
    ApplyAction(action, Elapsed(keyTime[action], now));
    keyDown[action] = false;
  }
}

void MovementController::ReleaseAllKeys() {
  std::lock_guard<std::mutex> guard(lock);
  // Nothing is applied: the time held since the last frame is dropped.
  for (bool& down : keyDown) down = false;
}

void MovementController::ApplyAction(CameraAction action, uint32_t elapsedMs) {
  const double t = elapsedMs;
  switch (action) {
    case MoveForward:
    case MoveBackward: {
      const double sign = action == MoveForward ? 1.0 : -1.0;
      const SineCosine heading = HeadingSineCosine(camera.heading);
      const double dx = heading.cosine * t * double{kMoveRate} * double{kPerMs};
      const double dy = heading.sine * t * double{kMoveRate} * double{kPerMs};
      camera.x = static_cast<float>(double{camera.x} + sign * dx);
      camera.y = static_cast<float>(double{camera.y} + sign * dy);
      break;
    }
    case TurnLeft:
      camera.heading = static_cast<float>(double{camera.heading} - t * double{kTurnRate} * double{kPerMs});
      while (camera.heading < -kPi) camera.heading = static_cast<float>(double{camera.heading} + kFullTurn);
      break;
    case TurnRight:
      camera.heading = static_cast<float>(double{camera.heading} + t * double{kTurnRate} * double{kPerMs});
      while (camera.heading > kPi) camera.heading = static_cast<float>(double{camera.heading} - kFullTurn);
      break;
    case RaiseHorizon:
      // Truncated per application: the fraction of a row is lost each time.
      camera.horizon += static_cast<int32_t>(std::trunc(t * double{kHorizonRate} * double{kPerMs}));
      if (camera.horizon > kHorizonTop) camera.horizon = kHorizonTop;
      break;
    case LowerHorizon:
      camera.horizon += static_cast<int32_t>(std::trunc(t * double{kHorizonRate} * double{-kPerMs}));
      if (camera.horizon < kHorizonBottom) camera.horizon = kHorizonBottom;
      break;
    default:
      break;
  }
}

CameraState MovementController::UpdateCamera(int32_t mapWidth, int32_t mapHeight) {
  std::lock_guard<std::mutex> guard(lock);
  const uint32_t now = tickCount();
  // Ascending order: a frame's move uses the heading from before that frame's turn.
  for (CameraAction action = 0; action < kActionCount; ++action) {
    if (!keyDown[action]) continue;
    ApplyAction(action, Elapsed(keyTime[action], now));
    keyTime[action] = now;
  }
  camera.x = WrapCoordinate(camera.x, mapWidth);
  camera.y = WrapCoordinate(camera.y, mapHeight);
  return camera;
}

}  // namespace input
