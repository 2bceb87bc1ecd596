// text_lines.h -- a status text cut into the lines it is drawn as.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One entry per line feed plus one; a carriage return before a line feed is dropped.
std::vector<std::string_view> SplitLines(std::string_view text);

}  // namespace platform
