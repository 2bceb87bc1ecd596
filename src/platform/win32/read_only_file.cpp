// read_only_file.cpp -- ReadOnlyFile on Windows: CreateFileW, the handle's own type, ReadFile at offsets.
#include "platform/read_only_file.h"

#include <windows.h>

namespace platform {

namespace {

HANDLE AsHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

ReadOnlyFile::~ReadOnlyFile() { Close(); }

void ReadOnlyFile::Close() {
  if (handle_ != -1) ::CloseHandle(AsHandle(handle_));
  handle_ = -1;
  identity_ = {};
}

bool ReadOnlyFile::Open(const std::filesystem::path& path, std::string& problem) {
  Close();
  // Backup semantics let a folder open too, so that it is refused by its kind like anything else.
  const HANDLE h = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    problem = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                  ? "not found"
                  : "cannot be opened (Windows error " + std::to_string(error) + ")";
    return false;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (::GetFileType(h) != FILE_TYPE_DISK || !::GetFileInformationByHandle(h, &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    problem = "not a regular file";
    ::CloseHandle(h);
    return false;
  }
  handle_ = reinterpret_cast<std::intptr_t>(h);
  // The last write time counts 100 ns steps.
  const uint64_t written = (uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32) | info.ftLastWriteTime.dwLowDateTime;
  identity_ = {info.dwVolumeSerialNumber, (uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow,
               (uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow, static_cast<int64_t>(written * 100)};
  return true;
}

std::size_t ReadOnlyFile::ReadAt(uint64_t offset, void* buffer, std::size_t count) const {
  auto* bytes = static_cast<char*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    // The offset travels with each read, so threads reading one handle do not disturb each other.
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset + done);
    at.OffsetHigh = static_cast<DWORD>((offset + done) >> 32);
    const DWORD want = count - done > 0x40000000u ? 0x40000000u : static_cast<DWORD>(count - done);
    DWORD got = 0;
    if (!::ReadFile(AsHandle(handle_), bytes + done, want, &got, &at) || got == 0) break;
    done += got;
  }
  return done;
}

}  // namespace platform
