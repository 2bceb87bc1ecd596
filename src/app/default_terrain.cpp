// default_terrain.cpp -- generating the default terrain with the generator's own code.
#include "app/default_terrain.h"

#include "display/display.h"
#include "generator/generate_terrain.h"
#include "generator/write_terrain_pair.h"
#include "platform/utf8_path.h"

namespace app {

// Looks for both map files and, when either is missing, prepares the folder, generates the images
// in memory and writes the pair. One callback serves the generator both as progress text and as
// stop check.
MakeOutcome MakeDefaultTerrainIfMissing(const std::filesystem::path& folder, const std::atomic<bool>& stop,
                                        display::Display& display, std::string& error) {
  std::error_code ec;
  if (std::filesystem::exists(folder / "height.tga", ec) && std::filesystem::exists(folder / "albedo.tga", ec)) {
    return MakeOutcome::kPresent;
  }
  if (!generator::PrepareTerrainFolder(folder, error)) return MakeOutcome::kFailed;

  // The text grows stage by stage, as the loader's does after it.
  std::string text = "generating the default terrain in " + platform::Utf8Of(folder) + "\n";
  std::string shown;
  const auto stage = [&](const char* name, double) {
    if (stop.load()) return false;
    // Calls repeating the same name add nothing, so the text grows once per change of stage.
    if (shown != name) {
      shown = name;
      text += shown + "..";
      display.SetStatusText(text.c_str());
    }
    return true;
  };
  const generator::MapImages images =
      generator::GenerateTerrain(kDefaultTerrainSide, kDefaultTerrainSide, kDefaultTerrainSeed, stage);
  // A width of zero counts as generation given up. The extra call shows the last stage and looks
  // at the stop flag once more, as the writing takes no callback.
  if (images.width == 0 || !stage("files", 1.0)) return MakeOutcome::kAbandoned;
  if (!generator::WriteTerrainPair(images, folder, error)) return MakeOutcome::kFailed;
  return MakeOutcome::kMade;
}

}  // namespace app
