// colours.h -- the two colours the sky and the terrain share, as frame words (0x00RRGGBB).
#pragma once

#include <cstdint>

namespace render {

inline constexpr uint32_t kSkyColour = 0x4395CF;   // the sky without sun; also tints water
inline constexpr uint32_t kHazeColour = 0x84FAFF;  // the haze at the horizon; also the distance fog

}  // namespace render
