// display.h -- the window, its bitmap of two 640 x 480 frame pages and the status text over them.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

#include "input/input_listener.h"

namespace platform {
struct Window;
struct Bitmap;
}  // namespace platform

namespace display {

// Page format: width * height words, bottom row first, 0x00RRGGBB. page1 directly follows page0.
struct Display {
  platform::Bitmap* bitmap = nullptr;  // holds both pages; made at create, released at destroy
  bool alive = false;                  // every page writer tests it under `lock`
  uint32_t* page0 = nullptr;
  uint32_t* page1 = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  bool showPage0 = false;              // changed by LayPages and Flip only; read it through the calls below
  std::string statusText;              // drawn over the picture; empty for none
  platform::Window* window = nullptr;
  input::InputListener* listener = nullptr;  // user-interface thread only
  bool minimised = false;              // nobody sees the window: frames wait
  std::recursive_mutex lock;           // the window procedure re-enters it during creation
  std::condition_variable_any shownAgain;  // `minimised`, `alive` or a stop changed

  // User-interface thread. True when the window has been created and shown; otherwise the user
  // has been told why, with `className` as the caption.
  bool CreateDisplayWindow(const char* className, int32_t width, int32_t height);

  // Any thread: stores a copy of `text` (null or "" for none) and requests a repaint.
  void SetStatusText(const char* text);

  // The page protocol. The first frame goes into page0 while the white page1 is on screen; after
  // each frame the render thread flips, and the next frame goes into the page just taken off.

  // Render thread, with `lock` held for as long as it writes: the page the next frame is written
  // into, the one not on screen. Null when the window is gone or has no pages.
  uint32_t* PageToDraw();

  // With `lock` held: the page that paint shows, which after a Flip is the frame just drawn.
  const uint32_t* PageOnScreen() const;

  // With `lock` held: the first bitmap row, counted from the top, of the page on screen.
  int32_t PageOnScreenTopRow() const;

  // Render thread, after each frame written into PageToDraw: under `lock`, if the window is
  // alive, puts that page on screen and requests a repaint of the window, if there is one.
  void Flip();

  // User-interface thread, as the window is minimised (true) or shown again (false).
  void SetMinimised(bool isMinimised);

  // Render thread, between frames: returns at once unless the window is minimised, else once it
  // is shown again, destroyed, or `stop` is set and StopWaiting called.
  void WaitWhileMinimised(const std::atomic<bool>& stop);

  // Any thread, after setting the `stop` a wait watches.
  void StopWaiting();
};

// Lays the two pages over `bits`, 2 * width * height words, as a new window shows them: page0
// black, page1 white and on screen. Window creation uses it, and so does the in-memory display.
void LayPages(Display& d, uint32_t* bits);

// The program-wide display, never destroyed.
Display& GetDisplay();

// For tests that run the program more than once in a process: replaces the program-wide display
// with a new one at the same address, every field at its start value. Only while no window is
// open and no other thread uses it.
void ResetDisplay();

}  // namespace display
