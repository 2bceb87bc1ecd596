// display.h -- the window, its bitmap of two frame pages (640 x 480 unless another size is asked
// for) and the status text over them.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

#include "display/page_size.h"
#include "input/input_listener.h"

namespace platform {
struct Window;
struct Bitmap;
}  // namespace platform

namespace display {

// What the window procedure remembers between input messages. User-interface thread only.
struct PointerState {
  bool captured = false;    // M: the pointer is held and every motion looks
  bool dragging = false;    // the left button went down in the window and is still down
  int32_t lastX = 0;        // where the pointer was at its last message
  int32_t lastY = 0;
  bool controlDown = false;  // Ctrl is held: 1 to 9 keep places rather than fly to them
  int32_t wheelRest = 0;     // wheel movement short of a whole notch
};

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
  std::string overlayText;             // drawn over the picture when there is no status text
  platform::Window* window = nullptr;
  input::InputListener* listener = nullptr;  // user-interface thread only
  std::recursive_mutex lock;           // the window procedure re-enters it during creation
  PointerState pointer;                // user-interface thread only
  bool minimised = false;              // user-interface thread only: as the size and show
  bool hidden = false;                 // messages last said
  uint64_t framesFlipped = 0;          // guarded by `lock`: Flips so far
  uint64_t framesPainted = 0;          // guarded by `lock`: the last of them a paint has shown
  std::condition_variable_any painted;  // with `lock`: a paint has shown a new frame

  // The size the pages are to have, guarded by `lock`: the window's own pixels while
  // `followWindow` is set (each side held within kMinPageSide and kMaxPageSide), else
  // fixedWidth x fixedHeight. The render thread gives the pages that size between frames.
  bool followWindow = false;
  int32_t fixedWidth = kClassicPageWidth;
  int32_t fixedHeight = kClassicPageHeight;
  int32_t windowPixelsWide = 0;        // as the window last reported them (kWmSize)
  int32_t windowPixelsHigh = 0;

  // User-interface thread. True when the window has been created and shown; otherwise the user
  // has been told why, with `className` as the caption.
  bool CreateDisplayWindow(const char* className, int32_t width, int32_t height);

  // Any thread: stores a copy of `text` (null or "" for none) and requests a repaint.
  void SetStatusText(const char* text);

  // Any thread: the same for the text over the picture that the status text hides; nothing
  // happens when it is unchanged.
  void SetOverlayText(const std::string& text);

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

  // Render thread, with no lock held: waits until a paint has shown the frame of the last Flip,
  // the window is gone or `deadline` has passed. True in the first two cases.
  bool WaitForPaint(std::chrono::steady_clock::time_point deadline);

  // Render thread, between frames: when the pages are to have another size than theirs, makes a
  // bitmap of two pages of that size, page1 on screen holding the picture that was on screen
  // stretched to it, and has the window show them at that size. The pages keep their size, and standard error says so once, when there is no memory for
  // the new ones or the window can show only its first size. No change without a bitmap, as for
  // the in-memory display.
  void FitPages();

  // User-interface thread (F9): from the classic page to the window's own pixels, or back to the
  // classic page from any other size.
  void SwitchPageSize();

  // The size FitPages gives the pages, with `lock` held.
  int32_t WantedWidth() const;
  int32_t WantedHeight() const;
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
