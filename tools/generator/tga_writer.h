// tga_writer.h -- writes an uncompressed TGA with a bottom-left origin and no image ID.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace generator {

// `pixels` in map order, bottom row first: one byte per pixel as greyscale (type 3, 8 bits) or,
// with `colour`, three bytes blue green red (type 2, 24 bits). On failure `error` says why.
bool WriteTga(const std::filesystem::path& path, int32_t width, int32_t height, bool colour,
              const uint8_t* pixels, std::string& error);

}  // namespace generator
