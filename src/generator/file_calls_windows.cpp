// file_calls_windows.cpp -- the pair writer's file operations on the Windows C runtime.
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>

#include "generator/file_calls.h"

namespace generator {

int CreateNewFile(const std::filesystem::path& path) {
  return _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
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
