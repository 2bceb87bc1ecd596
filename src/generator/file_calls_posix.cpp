// file_calls_posix.cpp -- the pair writer's file operations on POSIX calls.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "generator/file_calls.h"

namespace generator {

int CreateNewFile(const std::filesystem::path& path) {
  return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

// write(2) may take less than it is given, or be interrupted.
bool WriteAll(int fd, const uint8_t* bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t written = write(fd, bytes, count);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
  return true;
}

bool WriteAt(int fd, int64_t offset, const uint8_t* bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t written = pwrite(fd, bytes, count, static_cast<off_t>(offset));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    offset += written;
    count -= static_cast<std::size_t>(written);
  }
  return true;
}

bool SyncAndClose(int fd) {
  if (fsync(fd) != 0) {
    close(fd);
    return false;
  }
  return close(fd) == 0;
}

void CloseFile(int fd) { close(fd); }

void SyncFolder(const std::filesystem::path& directory) {
  const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // the pair is in place; only its durability is left to the system
  fsync(fd);
  close(fd);
}

// Beyond a file size limit the kernel sends SIGXFSZ, which would end the process with its
// temporary files in place; ignored, the write fails with EFBIG and the files are removed.
void FailWritesBeyondFileSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }

int ProcessId() { return static_cast<int>(getpid()); }

}  // namespace generator
