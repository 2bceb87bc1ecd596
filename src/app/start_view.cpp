// start_view.cpp -- the georeference and the places read, and the start chosen among them.
#include "app/start_view.h"

#include <cstdio>

#include "image/png_reader.h"
#include "platform/read_only_file.h"
#include "terrain/tga_header.h"
#include "terrain/view_constants.h"

namespace app {
namespace {

// The classic start: the first frame wraps it into the map.
input::CameraState ClassicStart() { return {200.0f, 200.0f, 0.0f, terrain::kInitialHeading, 340}; }

// The size the height map declares (height.png before height.tga, as the loader takes them), when
// it can be read; the loader reports every fault of its own. Opened as the loader opens it, so
// that a FIFO there does not block the start.
std::optional<std::pair<int32_t, int32_t>> HeightMapSize(const std::filesystem::path& folder) {
  // Stays unread: if the look fails, png is false, height.tga is tried, and Open decides.
  std::error_code ec;
  const bool png = std::filesystem::exists(folder / "height.png", ec);
  platform::ReadOnlyFile file;
  std::string problem;
  if (!file.Open(folder / (png ? "height.png" : "height.tga"), problem)) return std::nullopt;
  if (png) {
    uint8_t bytes[image::kPngHeaderBytes];
    image::PngHeader header;
    // The parser is given the number of bytes really read, so a file shorter than the header is
    // its to judge.
    if (!image::ParsePngHeader(bytes, file.ReadAt(0, bytes, sizeof bytes), header, problem)) return std::nullopt;
    return std::pair{static_cast<int32_t>(header.width), static_cast<int32_t>(header.height)};
  }
  uint8_t bytes[terrain::kTgaHeaderBytes];
  if (file.ReadAt(0, bytes, sizeof bytes) != sizeof bytes) return std::nullopt;
  const terrain::TgaHeader header = terrain::ParseTgaHeader(bytes);
  return std::pair<int32_t, int32_t>{header.width, header.height};
}

// A georeference is optional: a missing one passes in silence, a rejected or ill-fitting one is
// named on standard error, and either way the caller gets nullopt and goes on.
std::optional<georeference::Georeference> ReadFittingGeoreference(const std::filesystem::path& folder) {
  georeference::Georeference geo;
  std::string error;
  switch (georeference::ReadGeoreference(folder, geo, error)) {
    case georeference::ReadOutcome::kAbsent:
      return std::nullopt;
    case georeference::ReadOutcome::kRejected:
      std::fprintf(stderr, "%s; it is ignored\n", error.c_str());
      return std::nullopt;
    case georeference::ReadOutcome::kRead:
      break;
  }
  const auto size = HeightMapSize(folder);
  // Images whose size cannot be read do not count against the georeference. One made for 1024x1024
  // beside 2048x2048 images is dropped, since its positions belong to a map of another size.
  if (size && (size->first != geo.width || size->second != geo.height)) {
    std::fprintf(stderr, "%s: size %dx%d does not match the images' %dx%d; it is ignored\n",
                 (folder / georeference::kFileName).string().c_str(), geo.width, geo.height, size->first,
                 size->second);
    return std::nullopt;
  }
  return geo;
}

}  // namespace

// Later choices override earlier ones: the classic start, then the last view kept, then --camera
// or --at, with --camera winning if both are set. Only --at can fail; bad files cost a message and
// no more.
bool ResolveStart(const ViewerOptions& options, const std::optional<std::filesystem::path>& stateFolder,
                  StartView& start, std::string& error) {
  start = StartView{};
  start.georeference = ReadFittingGeoreference(options.terrain);
  if (stateFolder) {
    start.placesFile = PlacesFile(*stateFolder, options.terrain);
    std::string damage;
    // After kDamaged start.places is empty, so the camera below falls back to the classic start,
    // while placesFile stays set for the next save.
    if (ReadPlaces(*start.placesFile, options.terrain, start.places, damage) == PlacesRead::kDamaged) {
      std::fprintf(stderr, "%s; the places are ignored and the file will be replaced\n", damage.c_str());
    }
  }
  start.camera = start.places.last.value_or(ClassicStart());
  if (options.camera) {
    start.camera = {options.camera->x, options.camera->y, 0.0f, options.camera->heading, options.camera->horizon};
  } else if (options.at) {
    const auto [latitude, longitude] = *options.at;
    char place[64];
    std::snprintf(place, sizeof place, "%.7g,%.7g", latitude, longitude);
    // Needed only here: without --at, a terrain with no georeference starts as usual.
    if (!start.georeference) {
      error = "--at " + std::string(place) + " needs a terrain imported with its georeference, and " +
              (options.terrain / georeference::kFileName).string() + " is missing or was ignored";
      return false;
    }
    const auto point = georeference::LatLonToMap(*start.georeference, {latitude, longitude});
    if (!point) {
      error = "--at " + std::string(place) + " lies outside the terrain in " + options.terrain.string();
      return false;
    }
    // Begins again from the classic start, so that the heading, horizon and height of the last
    // view do not carry over to the point asked for; only x and y come from the map.
    start.camera = ClassicStart();
    start.camera.x = static_cast<float>(point->x);
    start.camera.y = static_cast<float>(point->y);
  }
  return true;
}

}  // namespace app
