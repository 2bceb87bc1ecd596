// kept_rows.h -- the rows of a map that repeats, kept only while a band of rows needs them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace generator {

// `rows` holds one slot per row of a period of rows.size() rows. Keeps the rows y of [from, to)
// (any whole numbers, wrapped into the period), frees the others, and returns the indices of the
// rows kept that were not kept before, sized to `size` values and waiting to be filled.
std::vector<int32_t> KeepRows(std::vector<std::vector<float>>& rows, int32_t from, int32_t to, std::size_t size);

}  // namespace generator
