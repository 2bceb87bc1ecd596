// tga_row_reader.h -- opens one map image, checks it against what the map needs, reads its rows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/read_only_file.h"
#include "terrain/map_rows.h"
#include "terrain/tga_header.h"

namespace terrain {

// What one of the two map images must be.
struct TgaRequirement {
  const char* name;   // file name, also the start of every error line about it
  uint8_t imageType;  // 3 uncompressed greyscale, 2 uncompressed true colour
  uint8_t pixelDepth; // bits per pixel
  int32_t width;      // 0: any positive multiple of 256
  int32_t height;     // 0: any positive multiple of 256
  const char* sizeSource;  // names the file the size must match, when it is given
};

class TgaRowReader final : public MapRows {
 public:
  // Opens `directory`/`requirement.name` and checks its header, and that the file holds every
  // pixel the header declares, before anything is allocated for it. On failure `error` reads
  // "<name>: <what is wrong>".
  bool Open(const std::filesystem::path& directory, const TgaRequirement& requirement,
            std::string& error);

  const char* Name() const override { return name_; }
  const platform::FileIdentity& Identity() const override { return file_.Identity(); }
  int32_t Width() const override { return header_.width; }
  int32_t Height() const override { return header_.height; }
  int32_t BytesPerPixel() const override { return bytesPerPixel_; }
  // Rows are read at their offsets, so several threads may read rows of one open image at once.
  bool InAnyOrder() const override { return true; }
  bool ReadMapRow(int32_t mapRow, uint8_t* row, std::string& error) override;

 private:
  platform::ReadOnlyFile file_;
  TgaHeader header_;
  const char* name_ = "";
  int32_t bytesPerPixel_ = 1;
  uint64_t pixelOffset_ = 0;
};

}  // namespace terrain
