// mapped_file.h -- a file mapped into memory whole for reading, and a new file written at offsets
// that has no name until it is complete.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace platform {

class NewFile;

// The system pages a mapped file in as its bytes are first read, and drops the pages again when
// memory runs short, so a file larger than memory can be mapped whole.
class MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // Maps the regular file at `path` for reading, without waiting on anything but the disk. On
  // failure `problem` says why, as "not found", "not a regular file", "empty" or "cannot be
  // mapped (...)".
  bool OpenForReading(const std::filesystem::path& path, std::string& problem);
  // Maps a new file, kept or not, for reading; an unkept one lasts as long as the mapping.
  bool OpenForReading(const NewFile& file, std::string& problem);

  const std::byte* Data() const { return data_; }
  uint64_t Size() const { return size_; }

 private:
  void Close();
  bool Map(std::intptr_t handle, std::string& problem);

  std::byte* data_ = nullptr;
  uint64_t size_ = 0;
  std::intptr_t mapping_ = 0;  // Windows: the mapping object
};

// A new file of a size fixed when it is made, written at offsets by any number of threads. Other
// programs see no name for it until Keep; one that is not kept is gone once nothing maps it.
class NewFile {
 public:
  NewFile() = default;
  ~NewFile();
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  // Makes the file in `folder` and takes its room on the disk at once. On failure `problem` says
  // why; a full disk as "the disk is full (<needed> needed, <free> free)".
  bool Create(const std::filesystem::path& folder, uint64_t bytes, std::string& problem);

  bool WriteAt(uint64_t offset, const void* data, std::size_t bytes, std::string& problem) const;

  // Puts the file on the disk and gives it the name `path`, replacing what was there in one step.
  bool Keep(const std::filesystem::path& path, std::string& problem);

  uint64_t Size() const { return size_; }

 private:
  friend class MappedFile;
  void Close();

  std::intptr_t handle_ = -1;     // the descriptor or handle while it is open
  uint64_t size_ = 0;
  std::filesystem::path unkept_;  // a temporary name, where it has one, until kept
  bool kept_ = false;
};

// Asks the system to start reading the pages of a mapped file that hold [start, start + bytes)
// in the background, so that touching them later waits on no disk. Only advice: nothing is
// reported.
void PrefetchMapped(const void* start, std::size_t bytes);

// "1.50 GB" and the like, for messages about sizes on disk and in memory.
std::string ByteCount(uint64_t bytes);

}  // namespace platform
