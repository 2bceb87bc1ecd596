// read_only_file.cpp -- ReadOnlyFile on POSIX: a non-blocking open, fstat, then positioned reads.
#include "platform/read_only_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

ReadOnlyFile::~ReadOnlyFile() { Close(); }

void ReadOnlyFile::Close() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
  handle_ = -1;
  identity_ = {};
}

bool ReadOnlyFile::Open(const std::filesystem::path& path, std::string& problem) {
  Close();
  // O_NONBLOCK: opening a FIFO or a device returns at once instead of waiting for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    problem = errno == ENOENT ? "not found" : std::string("cannot be opened (") + std::strerror(errno) + ")";
    return false;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    problem = std::string("cannot read its size (") + std::strerror(errno) + ")";
    ::close(fd);
    return false;
  }
  if (!S_ISREG(status.st_mode)) {
    problem = "not a regular file";
    ::close(fd);
    return false;
  }
  // Reads of a regular file then wait for the disk as usual.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    problem = std::string("cannot be opened (") + std::strerror(errno) + ")";
    ::close(fd);
    return false;
  }
  handle_ = fd;
  identity_ = {static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino),
               static_cast<uint64_t>(status.st_size),
               int64_t{status.st_mtim.tv_sec} * 1000000000 + status.st_mtim.tv_nsec};
  return true;
}

std::size_t ReadOnlyFile::ReadAt(uint64_t offset, void* buffer, std::size_t count) const {
  auto* bytes = static_cast<char*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t got = ::pread(static_cast<int>(handle_), bytes + done, count - done,
                                static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

}  // namespace platform
