// file_calls_posix.cpp -- the pair writer's file operations on POSIX calls.
#include "generator/file_calls.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

namespace generator {

int CreateNewFile(const std::filesystem::path& path) {
  return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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
