// movement_controller.cpp -- held keys and sticks applied for the time they are held, the pointer's
// look, the flight back to a place, and the position wrap.
#include "input/movement_controller.h"

#include <algorithm>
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

constexpr double kBoostFactor = 4.0;
constexpr double kMinSpeed = 0.1;
constexpr double kMaxSpeed = 20.0;
constexpr double kClimbRate = 100.0;        // height units a second, at speed 1
constexpr double kLookTurnPerPixel = 0.0025;  // radians: 400 pixels of pointer turn about a radian
constexpr double kLookRowsPerPixel = 1.0;
constexpr double kPadTurnRate = 1.5;        // radians a second, stick fully over
constexpr double kPadTiltRate = 150.0;      // horizon rows a second
constexpr int32_t kStickDeadZone = 8000;    // of 32767: a stick at rest reads up to a few thousand
constexpr int32_t kTriggerDeadZone = 1000;
constexpr double kFlightBaseMs = 600.0;     // a flight takes this long, plus a millisecond per 4 units
constexpr double kFlightMsPerUnit = 0.25;
constexpr double kFlightMaxMs = 2000.0;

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

// Into [-pi, pi] by whole turns, each step stored as float.
float WrapHeading(double heading) {
  float h = static_cast<float>(heading);
  while (h < -kPi) h = static_cast<float>(double{h} + kFullTurn);
  while (h > kPi) h = static_cast<float>(double{h} - kFullTurn);
  return h;
}

// A stick or trigger reading, -1 to 1, with the dead zone around rest cut out.
double Deflection(intptr_t value, int32_t deadZone) {
  const double magnitude = std::min(std::fabs(static_cast<double>(value)), 32767.0);
  if (magnitude <= deadZone) return 0.0;
  const double scaled = (magnitude - deadZone) / (32767.0 - deadZone);
  return value < 0 ? -scaled : scaled;
}

// The height a set height starts from, and the height an unset one stands for: the eye the horizon gives.
double EffectiveHeight(const CameraState& c) {
  return c.heightAboveGround > 0.0f ? double{c.heightAboveGround} : static_cast<double>(c.horizon + kEyeAboveHorizon);
}

// The nearest copy of `to` from `from` on an axis that repeats every `size`.
double NearestCopy(double from, double to, int32_t size) {
  if (size <= 0) return to;
  const double half = size / 2.0;
  while (to - from > half) to -= size;
  while (to - from < -half) to += size;
  return to;
}

}  // namespace

double SpeedFactor(int32_t speedStep) {
  return std::clamp(std::exp2(speedStep / 4.0), kMinSpeed, kMaxSpeed);
}

MovementController::MovementController() : tickCount(platform::TickCount) {}

void MovementController::OnKey(CameraAction action, bool pressed) {
  if (!IsAction(action)) return;  // no key state to index
  std::lock_guard<std::mutex> guard(lock);
  const uint32_t now = tickCount();
  if (action == Boost) {
    // Whatever moved so far moved at the old speed.
    if (keyDown[Boost] != pressed) ApplyHeld(now);
    keyDown[Boost] = pressed;
    return;
  }
  if (pressed) {
    // A repeated press of a held key neither restarts its stamp nor moves anything.
    if (!keyDown[action]) {
      keyDown[action] = true;
      keyTime[action] = now;
      flight_.active = false;  // the user takes over where the flight has got to
    }
  } else if (keyDown[action]) {
    ApplyAction(action, Elapsed(keyTime[action], now));
    keyDown[action] = false;
  }
}

void MovementController::ReleaseAllKeys() {
  std::lock_guard<std::mutex> guard(lock);
  // Nothing is applied: the time held since the last frame is dropped. A controller's events stop
  // while the window is not in front, so a stick held now would never be let go.
  for (bool& down : keyDown) down = false;
  for (double& value : padValue_) value = 0.0;
  padBoost_ = false;
}

void MovementController::OnLook(int32_t dx, int32_t dy) {
  std::lock_guard<std::mutex> guard(lock);
  flight_.active = false;
  Turn(dx * kLookTurnPerPixel);
  Tilt(dy * kLookRowsPerPixel, lookCarry_);
}

void MovementController::OnSpeedStep(int32_t steps) {
  std::lock_guard<std::mutex> guard(lock);
  ApplyHeld(tickCount());
  speedStep = std::clamp(speedStep + steps, kMinSpeedStep, kMaxSpeedStep);
}

void MovementController::OnGamepad(uintptr_t control, intptr_t value) {
  std::lock_guard<std::mutex> guard(lock);
  ApplyHeld(tickCount());  // the old values up to now, the new one from here on
  switch (control) {
    case platform::kPadLeftX:
    case platform::kPadLeftY:
    case platform::kPadRightX:
    case platform::kPadRightY:
      padValue_[control] = Deflection(value, kStickDeadZone);
      break;
    case platform::kPadLeftTrigger:
    case platform::kPadRightTrigger:
      padValue_[control] = Deflection(value, kTriggerDeadZone);
      break;
    case platform::kPadBoost:
      padBoost_ = value != 0;
      return;
    case platform::kPadSlower:
    case platform::kPadFaster:
      if (value != 0) {
        const int32_t step = control == platform::kPadFaster ? 1 : -1;
        speedStep = std::clamp(speedStep + step, kMinSpeedStep, kMaxSpeedStep);
      }
      return;
    default:
      return;
  }
  if (padValue_[control] != 0.0) flight_.active = false;
}

void MovementController::FlyTo(const CameraState& target) {
  std::lock_guard<std::mutex> guard(lock);
  const uint32_t now = tickCount();
  ApplyHeld(now);
  for (CameraAction action = 0; action < kActionCount; ++action) {
    if (action != Boost) keyDown[action] = false;  // a flight that held keys would fight
  }
  flight_ = Flight{true, false, now, 0, camera, target, 0.0, 0.0};
}

CameraState MovementController::CurrentCamera() {
  std::lock_guard<std::mutex> guard(lock);
  return camera;
}

int32_t MovementController::CurrentSpeedStep() {
  std::lock_guard<std::mutex> guard(lock);
  return speedStep;
}

bool MovementController::IsMoving() {
  std::lock_guard<std::mutex> guard(lock);
  if (flight_.active) return true;
  for (CameraAction action = 0; action < kActionCount; ++action) {
    if (keyDown[action] && action != Boost) return true;
  }
  return std::any_of(std::begin(padValue_), std::end(padValue_), [](double v) { return v != 0.0; });
}

double MovementController::MoveRate() const {
  const double boost = keyDown[Boost] || padBoost_ ? kBoostFactor : 1.0;
  return double{kMoveRate} * (SpeedFactor(speedStep) * boost);
}

void MovementController::Move(double forward, double right, double elapsedMs) {
  const SineCosine heading = HeadingSineCosine(camera.heading);
  const double rate = MoveRate();
  // Forward is (cos, sin); right is a quarter turn further, (-sin, cos).
  const double dx = (forward * heading.cosine - right * heading.sine) * elapsedMs * rate * double{kPerMs};
  const double dy = (forward * heading.sine + right * heading.cosine) * elapsedMs * rate * double{kPerMs};
  camera.x = static_cast<float>(double{camera.x} + dx);
  camera.y = static_cast<float>(double{camera.y} + dy);
}

void MovementController::Turn(double radians) {
  if (radians != 0.0) camera.heading = WrapHeading(double{camera.heading} + radians);
}

void MovementController::Tilt(double rows, double& carry) {
  rows += carry;
  const double whole = std::trunc(rows);
  carry = rows - whole;
  camera.horizon = std::clamp(camera.horizon + static_cast<int32_t>(whole), kHorizonBottom, kHorizonTop);
  if (camera.horizon == kHorizonBottom || camera.horizon == kHorizonTop) carry = 0.0;
}

void MovementController::Climb(double units) {
  if (units == 0.0) return;  // an unset height stays unset
  const double height = std::clamp(EffectiveHeight(camera) + units, double{kMinHeightAboveGround},
                                  double{kMaxHeightAboveGround});
  camera.heightAboveGround = static_cast<float>(height);
}

// Only the bound in the direction of the change is applied.
void MovementController::MoveHorizon(double rows, bool up) {
  if (keepHorizonFraction) rows += horizonCarry_;
  const double whole = std::trunc(rows);  // the Parts drop the rest
  if (keepHorizonFraction) horizonCarry_ = rows - whole;
  camera.horizon += static_cast<int32_t>(whole);
  if (up && camera.horizon > kHorizonTop) {
    camera.horizon = kHorizonTop;
    horizonCarry_ = 0.0;
  }
  if (!up && camera.horizon < kHorizonBottom) {
    camera.horizon = kHorizonBottom;
    horizonCarry_ = 0.0;
  }
}

void MovementController::ApplyAction(CameraAction action, uint32_t elapsedMs) {
  const double t = elapsedMs;
  switch (action) {
    case MoveForward:
    case MoveBackward: {
      // The Parts' arithmetic, in its order: at speed 1 the rate is 200 exactly.
      const double sign = action == MoveForward ? 1.0 : -1.0;
      const SineCosine heading = HeadingSineCosine(camera.heading);
      const double rate = MoveRate();
      const double dx = heading.cosine * t * rate * double{kPerMs};
      const double dy = heading.sine * t * rate * double{kPerMs};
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
      MoveHorizon(t * double{kHorizonRate} * double{kPerMs}, true);
      break;
    case LowerHorizon:
      MoveHorizon(t * double{kHorizonRate} * double{-kPerMs}, false);
      break;
    case FlyForward:
    case FlyBackward:
      Move(action == FlyForward ? 1.0 : -1.0, 0.0, t);
      break;
    case StrafeLeft:
    case StrafeRight:
      Move(0.0, action == StrafeRight ? 1.0 : -1.0, t);
      break;
    case Descend:
    case Ascend:
      Climb((action == Ascend ? t : -t) * kClimbRate * (MoveRate() / double{kMoveRate}) * double{kPerMs});
      break;
    default:
      break;
  }
}

void MovementController::ApplySticks(uint32_t elapsedMs) {
  const double t = elapsedMs;
  // Stick up is negative: forward.
  Move(-padValue_[platform::kPadLeftY], padValue_[platform::kPadLeftX], t);
  Turn(padValue_[platform::kPadRightX] * kPadTurnRate * t * double{kPerMs});
  Tilt(padValue_[platform::kPadRightY] * kPadTiltRate * t * double{kPerMs}, lookCarry_);
  Climb((padValue_[platform::kPadRightTrigger] - padValue_[platform::kPadLeftTrigger]) * kClimbRate *
        (MoveRate() / double{kMoveRate}) * t * double{kPerMs});
}

// Ascending order: a frame's move uses the heading from before that frame's turn.
void MovementController::ApplyHeld(uint32_t now) {
  for (CameraAction action = 0; action < kActionCount; ++action) {
    if (!keyDown[action]) continue;
    ApplyAction(action, Elapsed(keyTime[action], now));
    keyTime[action] = now;
  }
  ApplySticks(Elapsed(padTime_, now));
  padTime_ = now;
}

void MovementController::FlyOn(uint32_t now, int32_t mapWidth, int32_t mapHeight) {
  Flight& f = flight_;
  if (!f.resolved) {
    f.toX = NearestCopy(f.from.x, f.to.x, mapWidth);
    f.toY = NearestCopy(f.from.y, f.to.y, mapHeight);
    const double distance = std::hypot(f.toX - f.from.x, f.toY - f.from.y);
    f.durationMs = static_cast<uint32_t>(std::min(kFlightBaseMs + distance * kFlightMsPerUnit, kFlightMaxMs));
    f.resolved = true;
  }
  const double p = std::min(1.0, static_cast<double>(Elapsed(f.startTick, now)) / f.durationMs);
  if (p >= 1.0) {
    camera = f.to;  // exactly the place kept
    f.active = false;
    return;
  }
  const double s = p * p * (3.0 - 2.0 * p);  // eased at both ends
  const auto along = [s](double from, double to) { return from + (to - from) * s; };
  camera.x = static_cast<float>(along(f.from.x, f.toX));
  camera.y = static_cast<float>(along(f.from.y, f.toY));
  const double turn = std::remainder(double{f.to.heading} - double{f.from.heading}, kFullTurn);  // the short way round
  camera.heading = WrapHeading(f.from.heading + turn * s);
  camera.horizon = static_cast<int32_t>(std::lround(along(f.from.horizon, f.to.horizon)));
  const bool heightSet = f.from.heightAboveGround > 0.0f || f.to.heightAboveGround > 0.0f;
  camera.heightAboveGround =
      heightSet ? static_cast<float>(along(EffectiveHeight(f.from), EffectiveHeight(f.to))) : 0.0f;
}

CameraState MovementController::UpdateCamera(int32_t mapWidth, int32_t mapHeight) {
  std::lock_guard<std::mutex> guard(lock);
  const uint32_t now = tickCount();
  frameElapsedMs = framed_ ? Elapsed(frameTick_, now) : 0;
  framed_ = true;
  frameTick_ = now;
  ApplyHeld(now);
  if (flight_.active) FlyOn(now, mapWidth, mapHeight);
  camera.x = WrapCoordinate(camera.x, mapWidth);
  camera.y = WrapCoordinate(camera.y, mapHeight);
  return camera;
}

}  // namespace input
