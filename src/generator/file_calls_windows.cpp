// file_calls_windows.cpp -- the pair writer's file operations on the Windows C runtime.
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <stdio.h>
#include <sys/stat.h>

#include "generator/file_calls.h"

namespace generator {

int CreateNewFile(const std::filesystem::path& path) {
  return _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}

// _write takes at most INT_MAX bytes at a time.
bool WriteAll(int fd, const uint8_t* bytes, std::size_t count) {
  while (count > 0) {
    const unsigned piece = static_cast<unsigned>(count < (1u << 30) ? count : (1u << 30));
    const int written = _write(fd, bytes, piece);
    if (written <= 0) return false;
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
  return true;
}

bool WriteAt(int fd, int64_t offset, const uint8_t* bytes, std::size_t count) {
  return _lseeki64(fd, offset, SEEK_SET) == offset && WriteAll(fd, bytes, count);
}

bool SyncAndClose(int fd) {
  if (_commit(fd) != 0) {
    _close(fd);
    return false;
  }
  return _close(fd) == 0;
}

void CloseFile(int fd) { _close(fd); }

void SyncFolder(const std::filesystem::path& /*directory*/) {}  // the C runtime cannot flush a folder

void FailWritesBeyondFileSizeLimit() {}  // Windows has no file size limit signal

int ProcessId() { return _getpid(); }

}  // namespace generator
