// fuzz_input.h -- how one fuzzer input stands for a height.tga and albedo.tga pair.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace fuzz {

// Neither file grows beyond this, which still holds a 1024 x 1024 colour map.
constexpr uint32_t kMaxFileBytes = 4u << 20;

struct MapFiles {
  std::optional<std::vector<uint8_t>> height;  // empty optional: the file is absent
  std::optional<std::vector<uint8_t>> albedo;
  bool heightPng = false;  // written as height.png instead of height.tga
  bool albedoPng = false;
};

// Input layout: the height file's length (4 bytes, little-endian), the albedo file's length
// (4 bytes), the length of the height prefix (2 bytes), the height prefix, then the albedo prefix
// (the rest). Each file is its prefix cut or padded with zeros to its length, so that a small
// input stands for a whole map. A length with bit 31 set leaves its file out; one with bit 30 set
// names it .png instead of .tga.
MapFiles ExpandFuzzInput(const uint8_t* data, std::size_t size);

// Replaces the map files in `directory` with `files`: the other names are removed.
bool WriteMapFiles(const std::filesystem::path& directory, const MapFiles& files);

}  // namespace fuzz
