// display_fixture.h -- a freshly created display window on the headless platform, and a listener
// that records what the window procedure calls.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "display/display.h"
#include "input/input_listener.h"
#include "platform/messages.h"

namespace display_test {

// One entry per call: the action and `pressed` for OnKey, {-1, false} for ReleaseAllKeys.
struct Call {
  input::CameraAction action;
  bool pressed;
  bool operator==(const Call&) const = default;
};

// One entry per call of the other operations, OnWindowTouched aside.
struct Other {
  std::string name;  // "look", "speed", "pad", "command", "shown"
  int64_t a = 0;
  int64_t b = 0;
  bool operator==(const Other&) const = default;
};

class RecordingListener : public input::InputListener {
 public:
  void OnKey(input::CameraAction action, bool pressed) override { calls.push_back({action, pressed}); }
  void ReleaseAllKeys() override { calls.push_back({-1, false}); }
  void OnLook(int32_t dx, int32_t dy) override { others.push_back({"look", dx, dy}); }
  void OnSpeedStep(int32_t steps) override { others.push_back({"speed", steps}); }
  void OnGamepad(uintptr_t control, intptr_t value) override {
    others.push_back({"pad", static_cast<int64_t>(control), value});
  }
  void OnCommand(input::ViewerCommand command, int32_t place) override {
    others.push_back({"command", static_cast<int64_t>(command), place});
  }
  void OnWindowShown(bool shown) override { others.push_back({"shown", shown}); }
  std::vector<Call> calls;
  std::vector<Other> others;
};

class DisplayTest : public ::testing::Test {
 protected:
  // The display is program-wide: each test starts it afresh and opens its own window, and leaves
  // the window destroyed and its quit taken from the queue.
  void SetUp() override;
  void TearDown() override;

  // Sends one message straight to the window procedure, as DispatchMessage would.
  intptr_t Send(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0);

  // Takes messages until the quit: true when it came, with its exit value in `exitCode`.
  bool DrainUntilQuit(int& exitCode);

  display::Display& d = display::GetDisplay();

 private:
  bool quitTaken_ = false;
};

}  // namespace display_test
