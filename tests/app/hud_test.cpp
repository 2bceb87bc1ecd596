// hud_test.cpp -- what the texts over the picture say, and when each shows.
#include "app/hud.h"

#include <gtest/gtest.h>

#include <sstream>

namespace app {
namespace {

using std::chrono::milliseconds;

// Checks the words the hud lays over the picture and the frame rate it quotes. The fixed readout
// built here goes straight to ReadoutText, whose lines are compared whole, and also into a Hud
// through FrameDrawn. Hud keeps its switches, the last readout and one notice between calls, so
// the order of the calls in each test matters. The tests pass the time in as an argument, so
// nothing waits on a real clock.
Readout AtTheStart() {
  Readout r;
  r.view = {5320.0f, 5320.0f, 180.0f, -3.14159274f, 340};
  r.ground = 30.0f;
  r.speedFactor = 2.0;
  r.framesPerSecond = 60.2;
  r.frameMs = 4.25;
  return r;
}

TEST(Hud, TheReadoutTellsPositionHeadingHeightSpeedAndFrames) {
  // The height told is the eye's 180 less the ground's 30. 4.25 is an exact tie in binary, so one
  // decimal rounds it to the even 4.2.
  EXPECT_EQ(ReadoutText(AtTheStart(), nullptr),
            "position 5320.0, 5320.0 (map units)\n"
            "heading 270\u00b0 W\n"
            "150 above the ground\n"
            "speed 2.00\u00d7: 400 map units a second\n"
            "60 frames a second, 4.2 ms a frame");

  georeference::Georeference geo;
  // With metres known, the eye is at 180 * 10 - 100 = 1700 m, and 400 units * 30 m = 12000 m a
  // second is 43200 km/h.
  std::istringstream file(
      "version 1\nsize 1024 1024\ncell-metres 30\nheight-metres 10\nheight-zero-metres -100\nsea-level-metres 0\n"
      "lattice 1\npoint 0 0 46 7\npoint 1024 0 46 7.5\npoint 0 1024 46.25 7\npoint 1024 1024 46.25 7.5\n");
  std::string error;
  ASSERT_TRUE(georeference::ParseGeoreference(file, geo, error)) << error;
  // 5320 is 200 into the map's repeat: 46.25 * 200/1024 of the way north and east.
  EXPECT_EQ(ReadoutText(AtTheStart(), &geo),
            "position 5320.0, 5320.0 (map units)\n"
            "46.04883\u00b0 N, 7.09766\u00b0 E, eye at 1700 m\n"
            "heading 270\u00b0 W\n"
            "150 above the ground (1500 m)\n"
            "speed 2.00\u00d7: 400 map units a second (43200 km/h)\n"
            "60 frames a second, 4.2 ms a frame");
}

TEST(Hud, EachPartShowsWhenAskedAndANoticeForAMoment) {
  Hud hud;
  const Clock::time_point now{std::chrono::seconds(50)};
  EXPECT_EQ(hud.Text(now), "");
  hud.ToggleReadout();
  EXPECT_EQ(hud.Text(now), "") << "no readout before the first frame";
  hud.FrameDrawn(AtTheStart());
  EXPECT_EQ(hud.Text(now), ReadoutText(AtTheStart(), nullptr));
  hud.ToggleKeys();
  hud.Notice("place 3 kept", now);
  // The parts shown are joined by an empty line, in the order readout, keys, notice.
  EXPECT_EQ(hud.Text(now), ReadoutText(AtTheStart(), nullptr) + "\n\n" + KeysText() + "\n\nplace 3 kept");
  EXPECT_EQ(hud.NextChange(now), now + kNoticeTime);
  hud.ToggleReadout();
  hud.ToggleKeys();
  EXPECT_EQ(hud.Text(now + kNoticeTime - milliseconds(1)), "place 3 kept");
  // A notice's time is half open: it still shows a millisecond before its end and is gone at the
  // end itself.
  EXPECT_EQ(hud.Text(now + kNoticeTime), "");
  EXPECT_EQ(hud.NextChange(now + kNoticeTime), Clock::time_point::max());
}

TEST(Hud, AFrameRemakesTheTextForTheReadoutAndOnceForANoticeGone) {
  Hud hud;
  const Clock::time_point now{std::chrono::seconds(50)};
  hud.ToggleKeys();
  EXPECT_FALSE(hud.TextChanged(now)) << "the keys stay as they are from frame to frame";
  hud.Notice("place 3 kept", now);
  EXPECT_FALSE(hud.TextChanged(now + kNoticeTime - milliseconds(1)));
  EXPECT_TRUE(hud.TextChanged(now + kNoticeTime)) << "a notice gone while frames keep coming";
  EXPECT_FALSE(hud.TextChanged(now + kNoticeTime + milliseconds(1)));
  hud.ToggleReadout();
  EXPECT_TRUE(hud.TextChanged(now + kNoticeTime + milliseconds(2)));
}

TEST(FrameRate, CountsTheLastSecondOfARunOfFrames) {
  FrameRate rate;
  const Clock::time_point t{std::chrono::seconds(10)};
  EXPECT_EQ(rate.PerSecond(), 0.0);
  // 121 frames, of which the last second spans 100 gaps of 10 ms.
  for (int n = 0; n <= 120; ++n) rate.Add(t + milliseconds(10 * n));  // 100 a second for 1.2 s
  EXPECT_NEAR(rate.PerSecond(), 100.0, 1e-9);
  rate.Add(t + milliseconds(5000));  // after standing still: a new run of one
  EXPECT_EQ(rate.PerSecond(), 0.0);
  for (int n = 1; n <= 3000; ++n) rate.Add(t + milliseconds(5000) + std::chrono::microseconds(500 * n));
  EXPECT_NEAR(rate.PerSecond(), 2000.0, 1e-6) << "more frames in a second than are kept";
}

}  // namespace
}  // namespace app
