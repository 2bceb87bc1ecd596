// camera_option.h -- the values of the options that place the camera: --camera X,Y,HEADING,HORIZON
// (the viewer and the snapshot tool alike) and --at LAT,LON, and the comma-separated numbers they
// are made of.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace command_line {

// A finite number as strtod reads it, the whole of `text`.
bool ParseDouble(std::string_view text, double& value);

// A whole number as strtol reads it, the whole of `text`.
bool ParseInteger(std::string_view text, long& value);

// Splits "a,b,c" into its fields; true when there are exactly `count`.
bool SplitFields(std::string_view text, std::size_t count, std::vector<std::string_view>& fields);

struct CameraStart {
  float x = 0.0f;  // map units
  float y = 0.0f;
  float heading = 0.0f;  // radians, -pi to pi
  int32_t horizon = 0;   // render rows, 240 to 480
};

// X and Y within a million of 0, so the position wrap ends soon. False with `error` saying what
// is wrong.
bool ParseCameraOption(std::string_view text, CameraStart& camera, std::string& error);

// Degrees: the latitude from -90 to 90, the longitude from -180 to 180.
bool ParseLatLonOption(std::string_view text, double& latitude, double& longitude, std::string& error);

}  // namespace command_line
