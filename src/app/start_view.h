// start_view.h -- where the first frame is taken from, and what the program reads for it before
// the window opens: the terrain's georeference and its kept places.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/places.h"
#include "app/viewer_options.h"
#include "georeference/georeference.h"
#include "input/camera_state.h"

namespace app {

struct StartView {
  input::CameraState camera{};  // the live camera's start
  std::optional<georeference::Georeference> georeference;
  std::optional<std::filesystem::path> placesFile;  // none without a state folder to keep it in
  Places places;
};

// --camera wins, then --at, then the last view kept for the folder in `stateFolder` (none: no
// places), then the classic start. A georeference that is damaged or does not fit the images, and
// a damaged places file, are each said in one line on standard error and left out. False with
// `error` when --at cannot be placed.
bool ResolveStart(const ViewerOptions& options, const std::optional<std::filesystem::path>& stateFolder,
                  StartView& start, std::string& error);

}  // namespace app
