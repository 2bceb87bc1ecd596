// terrain_pair_writer.cpp -- the generator's TGA writer behind temporary names and two renames.
#include "terrain_pair_writer.h"

#include <unistd.h>

#include "tga_writer.h"

namespace importer {

// Writes both images under hidden temporary names in the target folder, then renames the height
// file and after it the albedo, each step running only if the one before it succeeded. The
// temporaries are removed on success and failure alike.
bool WriteTerrainPair(const generator::MapImages& images, const std::filesystem::path& directory, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(directory, ec);
  if (ec) {
    error = "cannot create " + directory.string() + " (" + ec.message() + ")";
    return false;
  }
  // The process id keeps two importers writing to one folder off each other's temporaries.
  const std::string suffix = ".partial-" + std::to_string(getpid());
  const std::filesystem::path height = directory / "height.tga";
  const std::filesystem::path albedo = directory / "albedo.tga";
  const std::filesystem::path heightTemp = directory / (".height.tga" + suffix);
  const std::filesystem::path albedoTemp = directory / (".albedo.tga" + suffix);
  const bool written =
      generator::WriteTga(heightTemp, images.width, images.height, false, images.heights.data(), error) &&
      generator::WriteTga(albedoTemp, images.width, images.height, true, images.bgr.data(), error);
  bool moved = false;
  if (written) {
    std::filesystem::rename(heightTemp, height, ec);
    if (!ec) std::filesystem::rename(albedoTemp, albedo, ec);
    moved = !ec;
    if (!moved) error = "cannot move the new files into " + directory.string() + " (" + ec.message() + ")";
  }
  // The message was built above because these calls overwrite `ec`. Removing a name that does not
  // exist is no error.
  std::filesystem::remove(heightTemp, ec);  // after a success there is nothing left to remove
  std::filesystem::remove(albedoTemp, ec);
  return moved;
}

}  // namespace importer
