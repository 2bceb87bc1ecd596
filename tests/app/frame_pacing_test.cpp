// frame_pacing_test.cpp -- when the next frame may start, and when the render thread waits for one.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/frame_gate.h"
#include "app/frame_pacer.h"

namespace {

using app::FrameGate;
using app::FramePacer;
using app::Pacing;
using std::chrono::microseconds;
using std::chrono::milliseconds;
using Clock = FramePacer::Clock;

// Without vsync the next start is the later of the frame's end and the longer of the display's and
// the cap's intervals; an unknown rate counts as 60 Hz. With vsync the clock waits only three
// quarters of the display's interval, 12500 of 16667 microseconds, unless a cap asks for more. The
// classic loop adds 10 ms to the drawing time: 4 gives 14, 25 gives 35.
TEST(FramePacer, StartsFollowTheDisplayTheCapOrTheClassicPause) {
  // An arbitrary moment; only differences from it are compared.
  const Clock::time_point start{std::chrono::seconds(100)};
  const struct {
    const char* what;
    Pacing pacing;
    int32_t cap;
    platform::DisplayTiming timing;
    Clock::duration drawn;  // how long the frame took
    Clock::duration next;   // from its start to the next one's
  } cases[] = {
      {"60 Hz by the clock", Pacing::kDisplay, 0, {60.0, false}, milliseconds(4), microseconds(16666)},
      {"144 Hz by the clock", Pacing::kDisplay, 0, {144.0, false}, milliseconds(4), microseconds(6944)},
      {"a display that does not say", Pacing::kDisplay, 0, {0.0, false}, milliseconds(4), microseconds(16666)},
      {"capped at 30", Pacing::kDisplay, 30, {60.0, false}, milliseconds(4), microseconds(33333)},
      {"a cap above the display's rate", Pacing::kDisplay, 200, {60.0, false}, milliseconds(4), microseconds(16666)},
      {"a frame longer than an interval", Pacing::kDisplay, 0, {60.0, false}, milliseconds(25), milliseconds(25)},
      {"vsync paces, the clock only guards", Pacing::kDisplay, 0, {60.0, true}, milliseconds(4), microseconds(12500)},
      {"vsync capped at 30", Pacing::kDisplay, 30, {60.0, true}, milliseconds(4), microseconds(33333)},
      {"classic", Pacing::kClassic, 0, {60.0, true}, milliseconds(4), milliseconds(14)},
      {"classic ignores the cap", Pacing::kClassic, 30, {144.0, false}, milliseconds(25), milliseconds(35)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const FramePacer pacer(c.pacing, c.cap);
    using Micro = std::chrono::duration<double, std::micro>;
    const Micro next = pacer.NextStart(start, start + c.drawn, c.timing) - start;
    // The expected values are cut to whole microseconds, 16666 for 16666.67, hence the tolerance
    // of one.
    EXPECT_NEAR(next.count(), Micro(c.next).count(), 1.0);
  }
}

// Checks the bare rule for all eight combinations first, then the gate that applies it across
// waits, where each step depends on the requests the earlier ones used up or left.
TEST(FrameGate, DrawsOnlyWhenShownAndMovingOrAsked) {
  for (bool shown : {false, true}) {
    for (bool moving : {false, true}) {
      for (bool asked : {false, true}) {
        EXPECT_EQ(app::WantsFrame(shown, moving, asked), shown && (moving || asked))
            << shown << moving << asked;
      }
    }
  }
  FrameGate gate;
  // A function rather than a value, so that each wait gets its own 20 ms; a shared deadline would
  // have passed by the second wait.
  const auto soon = [] { return Clock::now() + milliseconds(20); };
  EXPECT_TRUE(gate.WaitForFrame(false, soon())) << "the first frame is asked for by the start";
  EXPECT_FALSE(gate.WaitForFrame(false, soon())) << "then nothing is";
  EXPECT_TRUE(gate.WaitForFrame(true, soon())) << "but a moving camera wants frame after frame";
  EXPECT_TRUE(gate.WaitForFrame(true, soon()));
  gate.SetShown(false);
  gate.Ask();
  EXPECT_FALSE(gate.WaitForFrame(true, soon())) << "a window nobody can see gets none";
  // The wait below has no deadline, so another thread must end it by showing the window.
  std::thread restore([&gate] {
    std::this_thread::sleep_for(milliseconds(10));
    gate.SetShown(true);
  });
  EXPECT_TRUE(gate.WaitForFrame(false, Clock::time_point::max())) << "shown again, it gets one at once";
  restore.join();
  // The request made while hidden and the return to view together brought a single frame, and
  // nothing is left over.
  EXPECT_FALSE(gate.WaitForFrame(false, soon()));
}

TEST(FrameGate, StopEndsEveryWait) {
  FrameGate gate;
  // Uses up the request a new gate starts with; otherwise the endless wait below would return true
  // at once instead of waiting for the stop.
  gate.WaitForFrame(false, Clock::now());
  std::thread stop([&gate] {
    std::this_thread::sleep_for(milliseconds(10));
    gate.Stop();
  });
  EXPECT_FALSE(gate.WaitForFrame(false, Clock::time_point::max()));
  stop.join();
  EXPECT_TRUE(gate.Stopped());
  // A stop is lasting and outranks a moving camera, which would otherwise get its frame
  // immediately.
  EXPECT_FALSE(gate.WaitForFrame(true, Clock::time_point::max()));
  const Clock::time_point before = Clock::now();
  // Once stopped, the sleep must not run its hour. The one second allowed below leaves room for a
  // busy machine.
  gate.SleepUntil(before + std::chrono::hours(1));
  EXPECT_LT(Clock::now() - before, std::chrono::seconds(1));
}

}  // namespace
