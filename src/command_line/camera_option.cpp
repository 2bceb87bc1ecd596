// camera_option.cpp -- --camera and --at, checked field by field.
#include "command_line/camera_option.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace command_line {
namespace {

constexpr double kMaxPosition = 1.0e6;  // map units; the wrap moves by one map size per step
constexpr long kMinHorizon = 240;
constexpr long kMaxHorizon = 480;

}  // namespace

bool ParseDouble(std::string_view text, double& value) {
  // strtod needs a terminating zero, which a string_view does not promise.
  const std::string copy(text);
  // Without this test an empty text would pass as 0, since strtod would stop at its start, which
  // is also its end.
  if (copy.empty()) return false;
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so an older error would
  // look like a new one.
  errno = 0;
  value = std::strtod(copy.c_str(), &end);
  // The isfinite test turns away inf and nan, which strtod accepts.
  return errno == 0 && end == copy.c_str() + copy.size() && std::isfinite(value);
}

bool ParseInteger(std::string_view text, long& value) {
  const std::string copy(text);
  if (copy.empty()) return false;
  char* end = nullptr;
  errno = 0;
  // Base 10 is fixed, so 010 reads as ten, not as octal eight.
  value = std::strtol(copy.c_str(), &end, 10);
  return errno == 0 && end == copy.c_str() + copy.size();
}

bool SplitFields(std::string_view text, std::size_t count, std::vector<std::string_view>& fields) {
  fields.clear();
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    // Empty fields are kept: "1,,3" gives three, and the number parsers refuse the middle one.
    // Empty text gives one empty field.
    fields.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return fields.size() == count;
}

bool ParseCameraOption(std::string_view text, CameraStart& camera, std::string& error) {
  std::vector<std::string_view> f;
  double x = 0, y = 0, heading = 0;
  long horizon = 0;
  // The count is checked first, so f[0] to f[3] exist by the time they are read.
  if (!SplitFields(text, 4, f) || !ParseDouble(f[0], x) || !ParseDouble(f[1], y) ||
      !ParseDouble(f[2], heading) || !ParseInteger(f[3], horizon)) {
    error = "--camera wants X,Y,HEADING,HORIZON: three numbers and an integer, got \"" + std::string(text) + "\"";
    return false;
  }
  if (std::fabs(x) > kMaxPosition || std::fabs(y) > kMaxPosition) {
    error = "--camera X and Y must lie between -1000000 and 1000000";
    return false;
  }
  // Pi as the heading wrap keeps it, in single precision.
  if (std::fabs(heading) > double{static_cast<float>(std::numbers::pi)}) {
    // The 3.1415927 named here is itself accepted: pi as a float is about 3.14159274, while pi as
    // a double would fall just short of it.
    error = "--camera HEADING must lie between -3.1415927 and 3.1415927 radians";
    return false;
  }
  if (horizon < kMinHorizon || horizon > kMaxHorizon) {
    error = "--camera HORIZON must lie between 240 and 480 rows";
    return false;
  }
  // Assigned only after every check, so a refused option leaves `camera` as it was.
  camera = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(heading), static_cast<int32_t>(horizon)};
  return true;
}

bool ParseLatLonOption(std::string_view text, double& latitude, double& longitude, std::string& error) {
  std::vector<std::string_view> f;
  // Unlike the camera above, these results are written straight away and may have changed even
  // when the option is refused.
  if (!SplitFields(text, 2, f) || !ParseDouble(f[0], latitude) || !ParseDouble(f[1], longitude)) {
    error = "--at wants LAT,LON: two numbers of degrees, got \"" + std::string(text) + "\"";
    return false;
  }
  if (std::fabs(latitude) > 90.0 || std::fabs(longitude) > 180.0) {
    error = "--at LAT must lie between -90 and 90 degrees, LON between -180 and 180";
    return false;
  }
  return true;
}

}  // namespace command_line
