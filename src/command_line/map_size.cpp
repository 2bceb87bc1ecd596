// map_size.cpp -- both sides checked, each mistake named.
#include "command_line/map_size.h"

namespace command_line {

namespace {

// A side's rule: at least `minSide`, at most `maxSide`, a multiple of `multiple`.
struct SideRule {
  // Inclusive, like `maxSide`.
  int32_t minSide;
  int32_t maxSide;
  int32_t multiple;
};

bool ParseSide(std::string_view text, const char* which, const SideRule& rule, int32_t& side, std::string& error) {
  // `side` is written before the limits are tested, so after a range failure it holds the rejected
  // value.
  if (!ParseNumber(text, side)) {
    error = std::string(which) + " '" + std::string(text) + "' is not a whole number";
    return false;
  }
  // The lower bound is what stops 0 and negative multiples: 0 % 256 is 0, so the remainder test
  // alone would let them through.
  if (side < rule.minSide || side % rule.multiple != 0 || side > rule.maxSide) {
    error = std::string(which) + " " + std::to_string(side) + " must be " +
            (rule.multiple > 1 ? "a positive multiple of " + std::to_string(rule.multiple) + ", at most "
                               : "from " + std::to_string(rule.minSide) + " to ") +
            std::to_string(rule.maxSide);
    return false;
  }
  return true;
}

bool ParseSides(std::string_view text, const char* option, const char* example, const SideRule& rule,
                int32_t& width, int32_t& height, std::string& error) {
  // The first 'x' splits the text, so "512x256x2" leaves "256x2" as the height, which ParseNumber
  // refuses for its trailing characters.
  const std::size_t cross = text.find('x');
  if (cross == std::string_view::npos) {
    error = std::string(option) + " '" + std::string(text) + "' is not of the form WxH, for example " + example;
    return false;
  }
  // A wrong width ends the check, so `error` names one side only and `height` is left untouched.
  return ParseSide(text.substr(0, cross), "width", rule, width, error) &&
         ParseSide(text.substr(cross + 1), "height", rule, height, error);
}

}  // namespace

bool ParseMapSize(std::string_view text, int32_t maxSide, int32_t& width, int32_t& height, std::string& error) {
  // With a minimum of 1 and a multiple of 256, the smallest side that passes is 256.
  return ParseSides(text, "--size", "2048x1024", SideRule{1, maxSide, 256}, width, height, error);
}

bool ParseDegrees(std::string_view text, const char* option, double min, double max, double& degrees,
                  std::string& error) {
  // Both comparisons are false for a NaN, which from_chars can read from "nan", so it ends in the
  // error as well.
  if (ParseNumber(text, degrees) && degrees >= min && degrees <= max) return true;
  error = std::string(option) + " wants degrees from " + std::to_string(static_cast<int>(min)) + " to " +
          std::to_string(static_cast<int>(max)) + ", got '" + std::string(text) + "'";
  return false;
}

bool ParsePictureSize(std::string_view text, const char* option, int32_t minSide, int32_t maxSide, int32_t& width,
                      int32_t& height, std::string& error) {
  // A multiple of 1 makes the remainder test pass for every number and selects the "from ... to
  // ..." wording in ParseSide.
  return ParseSides(text, option, "1920x1080", SideRule{minSide, maxSide, 1}, width, height, error);
}

bool ParseHeightBits(std::string_view text, bool& sixteenBits, std::string& error) {
  // Set before the text is checked, so a refused value leaves it false.
  sixteenBits = text == "16";
  if (text == "8" || text == "16") return true;
  error = "--heights '" + std::string(text) + "' is not 8 or 16";
  return false;
}

}  // namespace command_line
