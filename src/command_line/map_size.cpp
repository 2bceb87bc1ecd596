// map_size.cpp -- both sides checked, each mistake named.
#include "command_line/map_size.h"

namespace command_line {

namespace {

bool ParseSide(std::string_view text, const char* which, int32_t maxSide, int32_t& side, std::string& error) {
  if (!ParseNumber(text, side)) {
    error = std::string(which) + " '" + std::string(text) + "' is not a whole number";
    return false;
  }
  if (side <= 0 || side % 256 != 0 || side > maxSide) {
    error = std::string(which) + " " + std::to_string(side) + " must be a positive multiple of 256, at most " +
            std::to_string(maxSide);
    return false;
  }
  return true;
}

}  // namespace

bool ParseMapSize(std::string_view text, int32_t maxSide, int32_t& width, int32_t& height, std::string& error) {
  const std::size_t cross = text.find('x');
  if (cross == std::string_view::npos) {
    error = "--size '" + std::string(text) + "' is not of the form WxH, for example 2048x1024";
    return false;
  }
  return ParseSide(text.substr(0, cross), "width", maxSide, width, error) &&
         ParseSide(text.substr(cross + 1), "height", maxSide, height, error);
}

}  // namespace command_line
