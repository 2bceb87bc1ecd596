// input_messages_test.cpp -- the flying keys by their place, the one-press keys, the pointer, the
// wheel, the game controller and the window's visibility as the window procedure hands them on.
#include <gtest/gtest.h>

#include "display_fixture.h"
#include "input/camera_action.h"
#include "platform/headless.h"
#include "platform/messages.h"
#include "platform/virtual_keys.h"
#include "platform/window.h"

namespace display_test {
namespace {

using input::ViewerCommand;

// Builds a key message's lParam with the key's place in it. The flying and number keys are told by
// that place, so a test that leaves it out is testing a different case.
intptr_t Scan(uint32_t code, bool repeat = false) { return platform::KeyLParam(code, false, repeat); }

// The base class opens the window. This one adds a listener, so each test sends messages and then
// compares the whole record, where an extra call fails as surely as a missing one.
class InputTest : public DisplayTest {
 protected:
  // The listener goes in only after the base has reset the display and opened the window, so
  // nothing sent during opening lands in the records.
  void SetUp() override {
    DisplayTest::SetUp();
    d.listener = &listener;
  }
  // Press and release differ only in the message sent. The result must be 0 even for a key that
  // does nothing, such as X.
  void Key(uint32_t code, intptr_t lParam, bool pressed = true) {
    EXPECT_EQ(Send(pressed ? platform::kWmKeyDown : platform::kWmKeyUp, code, lParam), 0);
  }
  // Builds the entry that RecordingListener::OnCommand stores: the command in a, the place in b,
  // with 0 for commands that take no place.
  Other Command(ViewerCommand command, int32_t place = 0) { return {"command", static_cast<int64_t>(command), place}; }
  RecordingListener listener;
};

// On an AZERTY keyboard the key where W lies says Z, and the one where Q lies says A.
TEST_F(InputTest, FlyingKeysAreKnownByTheirPlaceWhateverTheyAreCalled) {
  // Code and place disagree on purpose in some rows: code A at the place of Q must descend, not
  // strafe. The last row turns this round: Page Up's code wins although its place is that of W.
  const struct {
    uint32_t code;
    uint32_t scan;
    input::CameraAction action;
  } cases[] = {
      {'W', platform::kScanW, input::FlyForward},    {'Z', platform::kScanW, input::FlyForward},
      {'S', platform::kScanS, input::FlyBackward},   {'Q', platform::kScanA, input::StrafeLeft},
      {'D', platform::kScanD, input::StrafeRight},   {'A', platform::kScanQ, input::Descend},
      {'E', platform::kScanE, input::Ascend},        {platform::kVkShift, platform::kScanLeftShift, input::Boost},
      {platform::kVkShift, platform::kScanRightShift, input::Boost},
      // The six keys keep their codes, wherever they are.
      {platform::kVkUp, 0x48, input::MoveForward},   {platform::kVkPrior, platform::kScanW, input::RaiseHorizon},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << "code " << k.code << " scan " << k.scan);
    listener.calls.clear();
    Key(k.code, Scan(k.scan));
    Key(k.code, Scan(k.scan), false);
    // The release must name the same action as the press, or the key would stay held for the
    // listener.
    EXPECT_EQ(listener.calls, (std::vector<Call>{{k.action, true}, {k.action, false}}));
  }
  listener.calls.clear();
  Key('W', 0);  // a W the keyboard gave no place
  Key('X', Scan(0x2D));
  EXPECT_TRUE(listener.calls.empty());
  EXPECT_TRUE(listener.others.empty());
}

// Ctrl decides between keeping a place and flying to it, so its state has to be followed across
// messages: 9 comes while it is down and is kept, 5 comes after its release and is flown to.
TEST_F(InputTest, NumberKeysFlyToPlacesAndKeepThemWithCtrlOncePerPress) {
  Key('1', Scan(platform::kScan1));
  Key('1', Scan(platform::kScan1, /*repeat=*/true));
  Key(platform::kVkControl, Scan(0x1D));
  Key('9', Scan(platform::kScan9));
  Key(platform::kVkControl, Scan(0x1D), false);
  Key('5', Scan(platform::kScan1 + 4));
  Key(platform::kVkControl, Scan(0x1D));
  // No Ctrl release is ever sent here. Losing activation alone must clear it, or the 2 that
  // follows would overwrite a place instead of flying to it.
  Send(platform::kWmActivate, platform::kWaInactive);  // Ctrl let go elsewhere
  Key('2', Scan(platform::kScan1 + 1));
  Key(0xDE, Scan(platform::kScan1 + 2));  // '3' where a layout names the key otherwise
  EXPECT_EQ(listener.others, (std::vector<Other>{Command(ViewerCommand::kFlyToPlace, 1),
                                                 Command(ViewerCommand::kKeepPlace, 9),
                                                 Command(ViewerCommand::kFlyToPlace, 5),
                                                 Command(ViewerCommand::kFlyToPlace, 2),
                                                 Command(ViewerCommand::kFlyToPlace, 3)}));
}

// The first pass gives six entries, two toggles and four speed steps. The repeat pass gives the
// four steps only.
TEST_F(InputTest, OverlayKeysActOncePerPressAndSpeedKeysOnEveryRepeat) {
  for (bool repeat : {false, true}) {
    Key(platform::kVkF1, Scan(0x3B, repeat));
    Key(platform::kVkF3, Scan(0x3D, repeat));
    Key(platform::kVkOemPlus, Scan(0x0D, repeat));
    Key(platform::kVkAdd, Scan(0x4E, repeat));
    Key(platform::kVkOemMinus, Scan(0x0C, repeat));
    Key(platform::kVkSubtract, Scan(0x4A, repeat));
  }
  // Releasing an overlay key must add no second toggle.
  Key(platform::kVkF1, Scan(0x3B), false);
  const Other faster{"speed", 1};
  const Other slower{"speed", -1};
  EXPECT_EQ(listener.others, (std::vector<Other>{Command(ViewerCommand::kToggleKeys),
                                                 Command(ViewerCommand::kToggleReadout), faster, faster, slower,
                                                 slower, faster, faster, slower, slower}));
}

// A notch is 120. The first two deltas give 1 and -2, then 60 + 30 + 30 fills one more notch, and
// the final -40 is too little to report.
TEST_F(InputTest, WheelNotchesStepTheSpeedAndPartsOfANotchAddUp) {
  for (int32_t delta : {120, -240, 60, 30, 30, -40}) {
    Send(platform::kWmMouseWheel, platform::WheelWParam(delta));
  }
  EXPECT_EQ(listener.others, (std::vector<Other>{{"speed", 1}, {"speed", -2}, {"speed", 1}}));
}

// Each look is the difference from the previous point: (10, 10) to (15, 8) gives 5, -2, the same
// point again gives no entry, and (15, 8) to (-20, 300) gives -35, 292.
TEST_F(InputTest, DraggingWithTheLeftButtonLooksByThePointersMotion) {
  Send(platform::kWmMouseMove, 0, platform::PackPoint(5, 5));  // no button: nothing
  Send(platform::kWmLButtonDown, platform::kMkLButton, platform::PackPoint(10, 10));
  Send(platform::kWmMouseMove, platform::kMkLButton, platform::PackPoint(15, 8));
  Send(platform::kWmMouseMove, platform::kMkLButton, platform::PackPoint(15, 8));
  Send(platform::kWmMouseMove, platform::kMkLButton, platform::PackPoint(-20, 300));
  // A move without the button ends the drag, so the next move with it held reports nothing: only a
  // button-down message starts one.
  Send(platform::kWmMouseMove, 0, platform::PackPoint(0, 0));  // let go outside the window
  Send(platform::kWmMouseMove, platform::kMkLButton, platform::PackPoint(50, 50));  // pressed outside
  Send(platform::kWmLButtonDown, platform::kMkLButton, platform::PackPoint(50, 50));
  Send(platform::kWmLButtonUp, 0, platform::PackPoint(60, 60));
  Send(platform::kWmMouseMove, platform::kMkLButton, platform::PackPoint(70, 70));
  EXPECT_EQ(listener.others, (std::vector<Other>{{"look", 5, -2}, {"look", -35, 292}}));
}

TEST_F(InputTest, MCapturesThePointerAndTheFirstEscapeLetsItGo) {
  Send(platform::kWmInput, 0, platform::PackPoint(3, 4));  // not captured: ignored
  Key('M', Scan(0x32));
  // A held M must leave the pointer captured, which the next line checks.
  Key('M', Scan(0x32, /*repeat=*/true));
  EXPECT_TRUE(platform::IsMouseCaptured(d.window));
  Send(platform::kWmInput, 0, platform::PackPoint(-7, 2));
  Send(platform::kWmKeyDown, platform::kVkEscape);
  EXPECT_FALSE(platform::IsMouseCaptured(d.window));
  // The first Escape is used up by the capture; only the second, with nothing captured, closes the
  // window.
  EXPECT_FALSE(platform::IsDestroyed(d.window));
  Send(platform::kWmInput, 0, platform::PackPoint(1, 1));
  EXPECT_EQ(listener.others, (std::vector<Other>{{"look", -7, 2}}));
  Send(platform::kWmKeyDown, platform::kVkEscape);
  EXPECT_TRUE(platform::IsDestroyed(d.window));
}

TEST_F(InputTest, ControllerAndVisibilityReachTheListener) {
  Send(platform::kWmGamepad, platform::kPadLeftY, -32768);
  Send(platform::kWmSize, platform::kSizeMinimized);
  Send(platform::kWmSize, platform::kSizeRestored, platform::PackPoint(640, 480));
  Send(platform::kWmShowWindow, 0);
  // A restored size must not count as shown while the window is hidden. It still reports, hence
  // two false entries in a row.
  Send(platform::kWmSize, platform::kSizeRestored, platform::PackPoint(800, 600));  // still hidden
  Send(platform::kWmShowWindow, 1);
  EXPECT_EQ(listener.others,
            (std::vector<Other>{{"pad", platform::kPadLeftY, -32768}, {"shown", false}, {"shown", true},
                                {"shown", false}, {"shown", false}, {"shown", true}}));
}

}  // namespace
}  // namespace display_test
