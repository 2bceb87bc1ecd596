// flow_fixture.cpp -- terrain files, waiting on the display, and messages from a steering thread.
#include "flow_fixture.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "app/places.h"
#include "platform/user_data_folder.h"
#include "platform/window.h"
#include "terrain/terrain_renderer.h"

namespace app_test {
namespace {

// Builds the 18-byte header of a square image, leaving every field not set here at zero. Width and
// height are 16-bit, low byte first: 512 is 0x0200, giving the bytes 0 and 2. A size above 65535
// would lose its upper bits.
std::vector<uint8_t> TgaHeader(uint8_t imageType, uint8_t depth, int32_t size) {
  std::vector<uint8_t> h(18, 0);
  h[2] = imageType;
  h[12] = static_cast<uint8_t>(size & 0xFF);
  h[13] = static_cast<uint8_t>(size >> 8);
  h[14] = h[12];
  h[15] = h[13];
  h[16] = depth;
  return h;
}

// Replaces whatever the file held. With empty pixels only the header is written, which
// WriteFlatTerrain uses before stretching the file.
void Write(const std::filesystem::path& path, const std::vector<uint8_t>& header,
           const std::vector<uint8_t>& pixels) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
  out.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
}

}  // namespace

void Flow::SetUp() {
  display::ResetDisplay();
  terrain::ResetTerrainRenderer();
}

// On Linux the program keeps its places under XDG_STATE_HOME: in the test's folder, not the
// user's. Windows has its own folder for them, where the test's file is removed at the end.
void SetStateHome([[maybe_unused]] const std::string& value) {
#ifndef _WIN32
  // An empty value stands for "not set", so the destructor removes the variable again when there
  // was none before the test.
  if (value.empty()) {
    unsetenv("XDG_STATE_HOME");
  } else {
    setenv("XDG_STATE_HOME", value.c_str(), 1);
  }
#endif
}

// The old working directory is taken in the initialiser, before the body moves away from it. The
// new folder must exist before it can become the current one.
WorkingDir::WorkingDir() : previous_(std::filesystem::current_path()) {
  std::random_device entropy;
  // The random suffix keeps test processes that run at the same time out of each other's folders.
  path_ = std::filesystem::temp_directory_path() / ("flyover-app-" + std::to_string(entropy()));
  std::filesystem::create_directories(path_);
  std::filesystem::current_path(path_);
  const char* state = std::getenv("XDG_STATE_HOME");
  // Copied into a string at once, because the setenv that follows may invalidate the pointer
  // getenv returned.
  previousState_ = state != nullptr ? state : "";
  SetStateHome((path_ / "state").string());
}

WorkingDir::~WorkingDir() {
  std::error_code ignored;
  // Goes first, while XDG_STATE_HOME still points into the test's folder: PlacesFolder looks the
  // location up anew, and after the restore it would name the user's own.
  std::filesystem::remove(app::PlacesFile(PlacesFolder(), path_), ignored);
  SetStateHome(previousState_);
  // The folder has to be left before it is removed, as Windows refuses to delete a current
  // directory. Errors of the removals go to `ignored`, so neither throws out of the destructor.
  std::filesystem::current_path(previous_);
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path PlacesFolder() {
  std::filesystem::path state;
  std::string error;
  platform::UserStateFolder(state, error);
  return state / "flyover";
}

void WriteTerrain(const std::filesystem::path& dir, int32_t size, bool withAlbedo) {
  const size_t count = static_cast<size_t>(size) * static_cast<size_t>(size);
  std::vector<uint8_t> height(count);
  std::vector<uint8_t> albedo(3 * count);
  for (int32_t y = 0; y < size; ++y) {
    for (int32_t x = 0; x < size; ++x) {
      // Stays between 7 and 247, so the cast to a byte never wraps. The colours derived from it
      // fit too: green reaches at most 60 + 123 = 183 and red 30 + 82 = 112.
      const double hill = 127.0 + 60.0 * std::sin(x * 0.05) + 60.0 * std::cos(y * 0.04);
      const auto h = static_cast<uint8_t>(hill);
      const size_t i = static_cast<size_t>(y) * size + x;
      height[i] = h;
      albedo[3 * i + 0] = 40;                                      // blue
      albedo[3 * i + 1] = static_cast<uint8_t>(60 + h / 2);         // green
      albedo[3 * i + 2] = static_cast<uint8_t>(30 + h / 3);         // red
    }
  }
  // TGA type 3 is uncompressed greyscale, here 8 bits a sample; type 2 below is uncompressed true
  // colour, stored blue, green, red.
  Write(dir / "height.tga", TgaHeader(3, 8, size), height);
  if (withAlbedo) {
    Write(dir / "albedo.tga", TgaHeader(2, 24, size), albedo);
  }
}

void WriteFlatTerrain(const std::filesystem::path& dir, int32_t size) {
  // Counted in the type of file sizes, since at a side of 65280 the colour file passes 12 GB, far
  // beyond 32 bits.
  const auto pixels = static_cast<uintmax_t>(size) * static_cast<uintmax_t>(size);
  Write(dir / "height.tga", TgaHeader(3, 8, size), {});
  Write(dir / "albedo.tga", TgaHeader(2, 24, size), {});
  // Growing a file fills it with zeros without writing them. It must follow Write, which
  // truncates. A side of 8192 gives 67108882 bytes here.
  std::filesystem::resize_file(dir / "height.tga", 18 + pixels);
  std::filesystem::resize_file(dir / "albedo.tga", 18 + 3 * pixels);
}

bool WaitFor(const std::function<bool(display::Display&)>& condition, std::chrono::seconds limit) {
  display::Display& d = display::GetDisplay();
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    {
      // Held only while the condition runs and released before the sleep, so the program's threads
      // can change the display in between. A condition must not call Flips, Post or WaitFor, which
      // would take the lock a second time.
      std::lock_guard guard(d.lock);
      if (condition(d)) {
        return true;
      }
    }
    // Checked after the condition, so a limit of zero still tests once.
    if (std::chrono::steady_clock::now() >= deadline) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

uint64_t Flips() {
  uint64_t flips = 0;
  // The condition is true at its first test, so this is simply one read of the counter under the
  // display's lock.
  WaitFor([&flips](display::Display& d) {
    flips = d.framesFlipped;
    return true;
  });
  return flips;
}

int FlipsWithin(std::chrono::milliseconds wait) {
  const uint64_t before = Flips();
  std::this_thread::sleep_for(wait);
  return static_cast<int>(Flips() - before);
}

// The count is taken at the call: with 7 frames already shown, WaitForFlips(1) waits for the
// eighth.
bool WaitForFlips(int flips) { return WaitForFlipsSince(Flips(), flips); }

bool WaitForFlipsSince(uint64_t from, int flips) {
  return WaitFor([&](display::Display& d) { return d.framesFlipped >= from + static_cast<uint64_t>(flips); });
}


void Tap(uintptr_t code, uint32_t scan) {
  Post(platform::kWmKeyDown, code, platform::KeyLParam(scan, false, false));
  Post(platform::kWmKeyUp, code, platform::KeyLParam(scan, false, false));
}

void Post(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  platform::Window* window = nullptr;
  // The steering thread may get here before the program has made its window, so the post waits
  // until the display holds one. The message is posted after the lock is released.
  WaitFor([&window](display::Display& d) {
    window = d.window;
    return window != nullptr;
  });
  platform::PostMessage(window, message, wParam, lParam);
}

}  // namespace app_test
