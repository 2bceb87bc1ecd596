// parallel_rows.h -- runs a per-row job over all rows of a map on every CPU the process may use.
#pragma once

#include <cstdint>
#include <functional>

namespace generator {

// Calls job(y) once for every y in [0, rows), spread over the CPUs this process may use. Rows must
// not depend on one another; the result is then the same for any number of threads.
void ForEachRow(int32_t rows, const std::function<void(int32_t)>& job);

}  // namespace generator
