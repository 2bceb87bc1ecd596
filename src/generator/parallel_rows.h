// parallel_rows.h -- runs a per-row job over all rows of a map on every CPU the process may use.
#pragma once

#include <cstdint>
#include <functional>

namespace generator {

// The threads the tools use by default: one per CPU this process may use.
int32_t ToolThreadCount();

// Calls job(y) once for every y in [0, rows), spread over ToolThreadCount() threads. Rows must not
// depend on one another; the result is then the same for any number of threads.
void ForEachRow(int32_t rows, const std::function<void(int32_t)>& job);

// The same on `threads` threads, telling each call which thread runs it (0 to threads - 1), so
// that a job can keep a thread's partial results apart.
void ForEachRowOnThreads(int32_t rows, int32_t threads, const std::function<void(int32_t y, int32_t thread)>& job);

}  // namespace generator
