// flow_fixture.h -- the whole program run on the test's main thread, steered by a second thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "display/display.h"

namespace app_test {

// A folder of its own under the system's temporary directory, which becomes the working
// directory (where the program reads its terrain) and, on Linux, in its "state" folder,
// XDG_STATE_HOME (where the program keeps its places) until it is removed with everything in it
// and the places file of the folder.
class WorkingDir {
 public:
  WorkingDir();
  ~WorkingDir();
  WorkingDir(const WorkingDir&) = delete;
  WorkingDir& operator=(const WorkingDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path previous_;
  std::string previousState_;
  std::filesystem::path path_;
};

// Where the program keeps its places files.
std::filesystem::path PlacesFolder();

// Writes height.tga (rolling hills) and, unless `withAlbedo` is false, albedo.tga of
// `size` x `size` into `dir`.
void WriteTerrain(const std::filesystem::path& dir, int32_t size, bool withAlbedo = true);

// Writes a valid pair of `size` x `size` as sparse files of zero pixels, instantly at any size.
void WriteFlatTerrain(const std::filesystem::path& dir, int32_t size);

// The program-wide display and renderer start fresh for each test, as in a new process.
class Flow : public ::testing::Test {
 protected:
  void SetUp() override;
};

// Waits until `condition` holds for the display, testing it under its lock at least once and then
// every millisecond; false after `limit`.
bool WaitFor(const std::function<bool(display::Display&)>& condition,
             std::chrono::seconds limit = std::chrono::seconds(60));

// Waits until at least `flips` frames have been put on screen since the call.
bool WaitForFlips(int flips);

// Waits until at least `flips` frames have been put on screen since Flips() gave `from`: for a
// frame that a message brings, which may be drawn before a wait begun after the post could see it.
bool WaitForFlipsSince(uint64_t from, int flips);

// The frames put on screen so far.
uint64_t Flips();

// The frames put on screen while the calling thread sleeps for `wait`.
int FlipsWithin(std::chrono::milliseconds wait);

// Posts a message to the display window from the calling thread.
void Post(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0);

// Posts the press and the release of the key with virtual-key `code` at scan code `scan`.
void Tap(uintptr_t code, uint32_t scan);

}  // namespace app_test
