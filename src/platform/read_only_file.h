// read_only_file.h -- a regular file opened for reading, checked through the opened handle itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace platform {

// What tells one file, and one version of it, from another: the file's place on its device, its
// length and when it was last changed.
struct FileIdentity {
  uint64_t device = 0;
  uint64_t file = 0;        // the inode, or on Windows the file index
  uint64_t size = 0;
  int64_t modifiedNs = 0;   // nanoseconds since the system's own epoch
};

// Checking the path and then opening it would race with a file swapped in between (a FIFO there
// would block the open for ever), so the kind and size come from the handle that was opened.
class ReadOnlyFile {
 public:
  ReadOnlyFile() = default;
  ~ReadOnlyFile();
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  // Opens `path` without ever waiting on it and keeps it only if it is a regular file. On failure
  // `problem` says why, as "not found", "not a regular file" or "cannot be opened (<reason>)".
  // Called by the terrain loader on the render thread.
  bool Open(const std::filesystem::path& path, std::string& problem);

  // The size in bytes when it was opened.
  uint64_t Size() const { return identity_.size; }

  // The opened file's identity, as it was when it was opened.
  const FileIdentity& Identity() const { return identity_; }

  // Reads up to `count` bytes from byte `offset` on and returns how many it read: fewer only at
  // the end of the file or on a read error. Several threads may read one file at once.
  std::size_t ReadAt(uint64_t offset, void* buffer, std::size_t count) const;

 private:
  void Close();

  std::intptr_t handle_ = -1;  // the descriptor or handle; -1 when none is open
  FileIdentity identity_;
};

}  // namespace platform
