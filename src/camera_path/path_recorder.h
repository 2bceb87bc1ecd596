// path_recorder.h -- a flight, taken frame by frame, kept as the few key frames that play it back.
#pragma once

#include <cstdint>
#include <vector>

#include "camera_path/key_frame.h"

namespace camera_path {

// How far playback of the recorder's key frames may stray from the recorded frames between key
// frames; at the key frames it is exact.
inline constexpr double kPositionTolerance = 0.25;  // map units
inline constexpr double kHeadingTolerance = 0.001;  // radians, 0.06 degrees
inline constexpr double kHorizonTolerance = 1.0;    // rows: the recorded horizon moves in whole rows
inline constexpr double kHeightTolerance = 0.5;     // height units

class PathRecorder {
 public:
  // On a map of this size (0 for none), which repeats endlessly.
  PathRecorder(int32_t mapWidth, int32_t mapHeight) : mapWidth_(mapWidth), mapHeight_(mapHeight) {}

  // One frame's camera. A frame at the time of the last replaces it; an earlier time is dropped.
  void Add(const KeyFrame& frame);

  bool Empty() const { return frames_.empty(); }

  // The first and the last frame, and between them the frames where the motion changes: as few
  // as keep playback of them within the tolerances of every recorded frame. Two key frames
  // follow each other within a quarter of the map and a quarter turn, so that playback, which
  // takes the shorter way round, follows the flight.
  std::vector<KeyFrame> KeyFrames() const;

 private:
  int32_t mapWidth_;
  int32_t mapHeight_;
  std::vector<KeyFrame> frames_;
  // Per frame, position and heading carried on across the map's edge and whole turns.
  std::vector<double> unwrappedX_;
  std::vector<double> unwrappedY_;
  std::vector<double> unwrappedHeading_;
};

}  // namespace camera_path
