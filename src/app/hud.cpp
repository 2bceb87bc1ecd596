// hud.cpp -- the overlay texts, and which of them show.
#include "app/hud.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace app {
namespace {

// Makes the overlay's texts and measures the frame rate. The Hud keeps the last frame's figures,
// the two switches and the notice under one mutex, and puts the string together only when asked
// for it. The readout, the keys and the notice follow in that order, with a blank line between
// those that show.
constexpr double kArrowSpeed = 200.0;  // map units a second at speed 1
constexpr auto kRateWindow = std::chrono::seconds(1);
constexpr auto kIdleGap = std::chrono::milliseconds(500);  // frames further apart were not one run

// The result is cut at 159 characters, so each call has to stay within that.
std::string Format(const char* format, auto... values) {
  char text[160];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

const char* Compass(double bearing) {
  static const char* const kPoints[] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
  // Adding a half makes the floor round to the nearest point, and the remainder brings the top of
  // the circle back to north: 350 gives 8.28, then 8, then 0. A negative bearing could give a
  // negative index.
  return kPoints[static_cast<int>(std::floor(bearing / 45.0 + 0.5)) % 8];
}

}  // namespace

void FrameRate::Add(Clock::time_point start) {
  // Starts from before a pause would drag the rate down. The ring may begin again at whatever slot
  // it has reached, so the count alone is reset.
  if (count_ > 0 && start - Newest() > kIdleGap) count_ = 0;  // it stood still between
  // In a full ring the slot written next is the oldest one, so that start has to go first.
  if (count_ == kSize) DropOldest();
  starts_[(first_ + count_) % kSize] = start;
  // The start just stored has an age of zero, which ends the loop below before the ring runs
  // empty.
  ++count_;
  while (start - starts_[first_] > kRateWindow) DropOldest();
}

double FrameRate::PerSecond() const {
  if (count_ < 2) return 0.0;
  const std::chrono::duration<double> span = Newest() - starts_[first_];
  // The span lies between starts, so it holds one frame fewer than there are starts: 61 starts
  // over one second make 60.
  return static_cast<double>(count_ - 1) / span.count();
}

std::string KeysText() {
  return "Up, Down or W, S: forward, back\n"
         "A, D: sideways\n"
         "Left, Right: turn\n"
         "Q, E: down, up (a height above the ground)\n"
         "Page Up, Page Down: the horizon\n"
         "Shift: four times as fast\n"
         "drag with the mouse, or M and move it: look (Escape lets go)\n"
         "wheel, + and -: speed\n"
         "Ctrl+1 to Ctrl+9: keep a place; 1 to 9: fly back to it\n"
         "F1: these keys  F3: readout  F9: frames of the window's pixels  F11: fullscreen\n"
         "F12: picture  Escape: quit";
}

std::string ReadoutText(const Readout& r, const georeference::Georeference* geo) {
  const input::CameraState& v = r.view;
  const double above = double{v.eyeHeight} - double{r.ground};
  std::string text = Format("position %.1f, %.1f (map units)\n", v.x, v.y);
  double bearing = georeference::GridBearing(v.heading);
  if (geo != nullptr) {
    const georeference::LatLon at = georeference::MapToLatLon(*geo, v.x, v.y);
    text += Format("%.5f\u00b0 %s, %.5f\u00b0 %s, eye at %.0f m\n", std::fabs(at.latitude), at.latitude < 0 ? "S" : "N",
                   std::fabs(at.longitude), at.longitude < 0 ? "W" : "E", geo->Metres(v.eyeHeight));
    bearing = georeference::Bearing(*geo, v.x, v.y, v.heading);
  }
  // The remainder comes after the rounding, so that 359.6 reads 0 and not 360.
  text += Format("heading %.0f\u00b0 %s\n", std::fmod(std::round(bearing), 360.0), Compass(bearing));
  text += geo != nullptr ? Format("%.0f above the ground (%.0f m)\n", above, above * geo->heightMetres)
                         : Format("%.0f above the ground\n", above);
  const double unitsPerSecond = kArrowSpeed * r.speedFactor;
  text += geo != nullptr ? Format("speed %.2f\u00d7: %.0f map units a second (%.0f km/h)\n", r.speedFactor,
                                  unitsPerSecond, unitsPerSecond * geo->cellMetres * 3.6)
                         : Format("speed %.2f\u00d7: %.0f map units a second\n", r.speedFactor, unitsPerSecond);
  text += r.framesPerSecond > 0.0 ? Format("%.0f frames a second, %.1f ms a frame", r.framesPerSecond, r.frameMs)
                                  : Format("standing still, %.1f ms a frame", r.frameMs);
  return text;
}

std::string SpeedNotice(double speedFactor) {
  return Format("speed %.2f\u00d7: %.0f map units a second", speedFactor, kArrowSpeed * speedFactor);
}

void Hud::ToggleKeys() {
  std::lock_guard guard(mutex_);
  keys_ = !keys_;
}

void Hud::ToggleReadout() {
  std::lock_guard guard(mutex_);
  readout_ = !readout_;
}

void Hud::Notice(const std::string& text, Clock::time_point now) {
  std::lock_guard guard(mutex_);
  notice_ = text;
  noticeUntil_ = now + kNoticeTime;
}

void Hud::FrameDrawn(const Readout& readout) {
  std::lock_guard guard(mutex_);
  last_ = readout;
}

bool Hud::TextChanged(Clock::time_point now) {
  std::lock_guard guard(mutex_);
  // A default time point means that no notice is pending. Without that test the text would count
  // as changed after every frame.
  const bool noticeGone = noticeUntil_ != Clock::time_point{} && now >= noticeUntil_;
  if (noticeGone) noticeUntil_ = {};  // once
  return readout_ || noticeGone;
}

std::string Hud::Text(Clock::time_point now) {
  std::lock_guard guard(mutex_);
  std::string text;
  const auto add = [&text](const std::string& part) { text += (text.empty() ? "" : "\n\n") + part; };
  // Until a first frame has been drawn there are no figures, and the readout stays out even when
  // switched on. Georeference() takes no lock, so it can be called with the mutex held.
  if (readout_ && last_) add(ReadoutText(*last_, Georeference()));
  if (keys_) add(KeysText());
  if (now < noticeUntil_) add(notice_);
  return text;
}

Clock::time_point Hud::NextChange(Clock::time_point now) {
  std::lock_guard guard(mutex_);
  return now < noticeUntil_ ? noticeUntil_ : Clock::time_point::max();
}

}  // namespace app
