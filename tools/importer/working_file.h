// working_file.h -- the heights of the whole working grid, kept on disk between the passes, so
// that memory holds only the rows being worked on.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace importer {

// A file of width x height floats in the terrain's folder, which no name reaches: it is removed
// as it is made, and goes when the importer ends, however it ends. Rows may be written and read
// from several threads at once.
class WorkingFile {
 public:
  WorkingFile() = default;
  WorkingFile(const WorkingFile&) = delete;
  WorkingFile& operator=(const WorkingFile&) = delete;
  ~WorkingFile();

  bool Create(const std::filesystem::path& folder, int32_t width, int32_t height, std::string& error);
  // The rows [first, first + count), each of `width` floats; false with `error` saying why.
  bool WriteRows(int32_t first, int32_t count, const float* values, std::string& error) const;
  bool ReadRows(int32_t first, int32_t count, float* values, std::string& error) const;

 private:
  std::filesystem::path folder_;
  int fd_ = -1;
  int32_t width_ = 0;
};

}  // namespace importer
