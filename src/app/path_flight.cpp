// path_flight.cpp -- the played path and the recording around each frame.
#include "app/path_flight.h"

#include "terrain/terrain_renderer.h"

namespace app {

void PathFlight::NoteInput(input::MovementController& controller) {
  if (playback_ && controller.IsMoving()) playback_->TakeOver();
}

void PathFlight::BeforeFrame(terrain::TerrainRenderer& renderer) {
  frameTick_ = renderer.tickCount();  // the tick the frame's camera is taken at, or a hair before
  if (playback_) playback_->Place(renderer, frameTick_, renderer.mapWidth, renderer.mapHeight);
}

void PathFlight::AfterFrame(terrain::TerrainRenderer& renderer) {
  recording_.FrameDrawn(renderer.view, frameTick_, renderer.mapWidth, renderer.mapHeight);
}

}  // namespace app
