// map_size.h -- reading numbers, the --size WxH of the programs that write terrains and the sizes
// of pictures.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace command_line {

// The whole of `text` as a number of type T; false for empty text, trailing characters or a value
// out of T's range.
template <typename T>
bool ParseNumber(std::string_view text, T& value) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && !text.empty();
}

// "WxH", each side a positive multiple of 256 (the tile side) and at most `maxSide`. False with
// `error` saying which side is wrong and why.
bool ParseMapSize(std::string_view text, int32_t maxSide, int32_t& width, int32_t& height, std::string& error);

// An angle given to `option`, in degrees from `min` to `max`. False with `error` saying so.
bool ParseDegrees(std::string_view text, const char* option, double min, double max, double& degrees,
                  std::string& error);

// "WxH" given to `option`, each side a whole number from `minSide` to `maxSide`. False with `error`
// saying which side is wrong and why.
bool ParsePictureSize(std::string_view text, const char* option, int32_t minSide, int32_t maxSide, int32_t& width,
                      int32_t& height, std::string& error);

// The --heights of the programs that write terrains: 8 for the classic 8-bit height.tga, 16 for a
// 16-bit height.png. False with `error` saying so for anything else.
bool ParseHeightBits(std::string_view text, bool& sixteenBits, std::string& error);

}  // namespace command_line
