// png_map_rows.h -- a map picture stored as PNG: checked from its header, decoded row by row.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "image/png_reader.h"
#include "platform/read_only_file.h"
#include "terrain/map_rows.h"

namespace terrain {

// What one of the two map pictures must be when it is a PNG.
struct PngRequirement {
  const char* name;        // file name, also the start of every error line about it
  int32_t colourType;      // image::kPngGrey for heights, image::kPngRgb for colours
  bool sixteenBits;        // 16-bit channels are taken as well as 8-bit ones
  int32_t width;           // 0: any positive multiple of 256 up to 65280
  int32_t height;
  const char* sizeSource;  // names the file the size must match, when it is given
};

class PngMapRows final : public MapRows {
 public:
  // Opens `directory`/`requirement.name` and checks its header, and that the file is long enough
  // to hold the pixels the header declares, before anything is decoded or allocated. On failure
  // `error` reads "<name>: <what is wrong>".
  bool Open(const std::filesystem::path& directory, const PngRequirement& requirement, std::string& error);

  const char* Name() const override { return name_; }
  const platform::FileIdentity& Identity() const override { return file_.Identity(); }
  int32_t Width() const override { return static_cast<int32_t>(header_.width); }
  int32_t Height() const override { return static_cast<int32_t>(header_.height); }
  int32_t BytesPerPixel() const override;
  // A PNG stores its top row first, as one compressed stream.
  bool InAnyOrder() const override { return false; }
  bool ReadMapRow(int32_t mapRow, uint8_t* row, std::string& error) override;

 private:
  platform::ReadOnlyFile file_;
  image::PngHeader header_;
  image::PngRowReader reader_;
  const char* name_ = "";
  int32_t rowsRead_ = 0;
};

}  // namespace terrain
