// kept_rows.cpp -- which slots a range of wrapped rows touches.
#include "generator/kept_rows.h"

namespace generator {

// Marks the slots the wrapped range touches, then one pass frees the unmarked rows and sizes the
// marked empty ones; an empty vector means not kept.
std::vector<int32_t> KeepRows(std::vector<std::vector<float>>& rows, int32_t from, int32_t to, std::size_t size) {
  const int32_t period = static_cast<int32_t>(rows.size());
  std::vector<bool> needed(rows.size(), false);
  for (int32_t y = from; y < to && y - from < period; ++y) {
    // The second modulo brings negative y into range: with period 10, y = -3 gives (-3 + 10) % 10
    // = 7.
    needed[static_cast<std::size_t>((y % period + period) % period)] = true;
  }
  std::vector<int32_t> missing;
  for (int32_t y = 0; y < period; ++y) {
    std::vector<float>& row = rows[static_cast<std::size_t>(y)];
    if (!needed[static_cast<std::size_t>(y)]) {
      std::vector<float>().swap(row);
    } else if (row.empty()) {
      row.resize(size);
      missing.push_back(y);
    }
  }
  return missing;
}

}  // namespace generator
