// movement_controller.h -- held keys, the pointer and a game controller move and turn the live
// camera at rates per second; a kept place is flown back to smoothly.
#pragma once

#include <cstdint>
#include <mutex>

#include "input/camera_action.h"
#include "input/camera_state.h"
#include "input/input_listener.h"
#include "platform/messages.h"

namespace input {

// The camera's position is kept within [kWrapMargin, size + kWrapMargin] on each axis, so that the
// tile gather's window, reaching that far behind the camera, starts at a coordinate of 0 or more.
inline constexpr double kWrapMargin = 5000.0;

// The eye's height above the followed ground, once set: from the lowest eye the horizon gives
// (row 240) to well above the highest peak (255).
inline constexpr float kMinHeightAboveGround = 50.0f;
inline constexpr float kMaxHeightAboveGround = 2000.0f;

// The flying speed in quarter doublings of the arrows' 200 map units a second: four steps double
// it. Steps beyond the ends give the ends, a tenth and twenty times.
inline constexpr int32_t kMinSpeedStep = -14;
inline constexpr int32_t kMaxSpeedStep = 18;
double SpeedFactor(int32_t speedStep);

// Where the controller reads the tick count. Tests drive it with exact ticks.
using TickSource = uint32_t (*)();

// A flight back to a kept place, under way from `from` to `to`.
struct Flight {
  bool active = false;
  bool resolved = false;   // the shortest way across the map's repeat and the duration are known
  uint32_t startTick = 0;
  uint32_t durationMs = 0;
  CameraState from{};
  CameraState to{};        // as kept
  double toX = 0.0;        // `to`'s position by the shortest way from `from`
  double toY = 0.0;
};

class MovementController : public InputListener {
 public:
  MovementController();

  // User-interface thread, from the window procedure. Each takes `lock`.
  void OnKey(CameraAction action, bool pressed) override;
  void ReleaseAllKeys() override;
  // Turns by `dx` and tilts by `dy` pixels of the pointer, at once.
  void OnLook(int32_t dx, int32_t dy) override;
  void OnSpeedStep(int32_t steps) override;
  void OnGamepad(uintptr_t control, intptr_t value) override;
  // Flies from the live camera to `target` in a second or two, eased at both ends, by the
  // shortest way; a move, a look or a stick pushed cancels it where it is.
  void FlyTo(const CameraState& target);

  // Any thread, each under `lock`: a copy of the live camera; the speed step; whether a held key or
  // stick or a flight is moving it.
  CameraState CurrentCamera();
  int32_t CurrentSpeedStep();
  bool IsMoving();

  // Render thread, first thing in every frame. Takes `lock`, applies every held key and stick for
  // the time since its stamp (or the flight's position at this tick), wraps the position into
  // [kWrapMargin, size + kWrapMargin] and returns a copy of `camera`. Sets `frameElapsedMs`.
  // A size that is not positive skips the wrap, which would never end.
  CameraState UpdateCamera(int32_t mapWidth, int32_t mapHeight);

  // Applies one action for `elapsedMs` to `camera`. The caller holds `lock`.
  void ApplyAction(CameraAction action, uint32_t elapsedMs);

  CameraState camera{};             // the live camera; guarded by `lock`
  bool keyDown[kActionCount]{};     // per action: its key is held; guarded by `lock`
  uint32_t keyTime[kActionCount]{}; // per action: tick up to which it has been applied; guarded by `lock`
  std::mutex lock;
  TickSource tickCount;             // the platform's tick count unless a test replaces it
  // The Parts' horizon keys drop the fraction of a row at every frame; with this set (before any
  // other thread runs) the fraction is kept, so they move 100 rows a second at any frame rate.
  bool keepHorizonFraction = false;
  int32_t speedStep = 0;            // guarded by `lock`
  uint32_t frameElapsedMs = 0;      // render thread: the time between the last two frames

 private:
  void ApplyHeld(uint32_t now);              // every held key and stick up to `now`
  void ApplySticks(uint32_t elapsedMs);
  void FlyOn(uint32_t now, int32_t mapWidth, int32_t mapHeight);
  double MoveRate() const;                   // map units a second, speed and boost included
  void Move(double forward, double right, double elapsedMs);
  void Turn(double radians);
  void Tilt(double rows, double& carry);
  void Climb(double units);
  void MoveHorizon(double rows, bool up);

  double padValue_[platform::kPadAxisCount]{};  // each stick and trigger, -1 to 1 beyond its dead zone
  bool padBoost_ = false;
  uint32_t padTime_ = 0;                        // tick up to which the sticks have been applied
  double horizonCarry_ = 0.0;                   // the fraction of a row the horizon keys owe
  double lookCarry_ = 0.0;                      // the same for the pointer and the right stick
  Flight flight_;
  bool framed_ = false;                         // a frame has been taken: `frameTick_` holds
  uint32_t frameTick_ = 0;
};

}  // namespace input
