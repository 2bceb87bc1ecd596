// mapped_file.cpp -- MappedFile and NewFile on Windows: a file mapping object with one view of
// the whole file; a new file has a hidden temporary name until it is renamed through its own
// handle, and is deleted when closed unkept.
#include "platform/mapped_file.h"

#include <windows.h>

#include <vector>

namespace platform {

namespace {

HANDLE AsHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// Reads the calling thread's last error, so it must run straight after the call that failed,
// before another Windows call can replace the number.
std::string WindowsSays(const char* what) {
  return std::string(what) + " (Windows error " + std::to_string(::GetLastError()) + ")";
}

std::string DiskFull(const std::filesystem::path& folder, uint64_t bytes) {
  // The first count is the room open to this user, which a disk quota can make smaller than the
  // volume's free space.
  ULARGE_INTEGER free{};
  ::GetDiskFreeSpaceExW(folder.c_str(), &free, nullptr, nullptr);
  return "the disk is full (" + ByteCount(bytes) + " needed, " + ByteCount(free.QuadPart) + " free)";
}

}  // namespace

// Only a hint that the range will soon be read: where the call is absent or fails, the pages still
// come in one by one as they are touched.
void PrefetchMapped(const void* start, std::size_t bytes) {
  // Looked up rather than imported: Windows before 8 has no such call, and the program still runs.
  using Prefetch = BOOL(WINAPI*)(HANDLE, ULONG_PTR, PWIN32_MEMORY_RANGE_ENTRY, ULONG);
  static const auto prefetch = reinterpret_cast<Prefetch>(
      reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "PrefetchVirtualMemory")));
  if (prefetch == nullptr) return;
  WIN32_MEMORY_RANGE_ENTRY range{const_cast<void*>(start), bytes};
  prefetch(::GetCurrentProcess(), 1, &range, 0);
}

MappedFile::~MappedFile() { Close(); }

// Also the reset that Map starts with: each member returns to its empty value, so closing twice
// releases nothing twice.
void MappedFile::Close() {
  if (data_ != nullptr) ::UnmapViewOfFile(data_);
  if (mapping_ != 0) ::CloseHandle(AsHandle(mapping_));
  data_ = nullptr;
  size_ = 0;
  mapping_ = 0;
}

// Borrows the handle and leaves closing it to the caller. An earlier mapping is dropped first,
// even when the new one then fails.
bool MappedFile::Map(std::intptr_t handle, std::string& problem) {
  Close();
  const HANDLE h = AsHandle(handle);
  LARGE_INTEGER size{};
  if (::GetFileType(h) != FILE_TYPE_DISK || !::GetFileSizeEx(h, &size)) {
    problem = "not a regular file";
    return false;
  }
  // Windows refuses to map a file of no bytes, so this case gets its own plain answer instead of
  // an error number.
  if (size.QuadPart == 0) {
    problem = "empty";
    return false;
  }
  const HANDLE mapping = ::CreateFileMappingW(h, nullptr, PAGE_READONLY, 0, 0, nullptr);
  if (mapping == nullptr) {
    problem = WindowsSays("cannot be mapped");
    return false;
  }
  // Stored before the view is made: if MapViewOfFile then fails, the next Close still releases the
  // mapping object.
  mapping_ = reinterpret_cast<std::intptr_t>(mapping);
  void* data = ::MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
  if (data == nullptr) {
    problem = WindowsSays("cannot be mapped");
    return false;
  }
  data_ = static_cast<std::byte*>(data);
  size_ = static_cast<uint64_t>(size.QuadPart);
  return true;
}

bool MappedFile::OpenForReading(const std::filesystem::path& path, std::string& problem) {
  // Without FILE_SHARE_WRITE the open fails while another handle has write access to the file;
  // FILE_SHARE_DELETE still lets it be renamed or deleted meanwhile.
  const HANDLE h = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    problem = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? "not found"
                                                                             : WindowsSays("cannot be opened");
    return false;
  }
  // The mapping object holds the file; the handle is not needed after.
  const bool mapped = Map(reinterpret_cast<std::intptr_t>(h), problem);
  ::CloseHandle(h);
  return mapped;
}

// The handle stays with the NewFile, which goes on writing or renaming through it, so it is not
// closed here.
bool MappedFile::OpenForReading(const NewFile& file, std::string& problem) { return Map(file.handle_, problem); }

NewFile::~NewFile() { Close(); }

void NewFile::Close() {
  if (handle_ != -1) {
    if (!kept_) {
      // Marks the file through its handle, whatever its name; it goes once the last handle to it
      // is closed. This needs the DELETE access asked for in Create.
      FILE_DISPOSITION_INFO remove{TRUE};
      ::SetFileInformationByHandle(AsHandle(handle_), FileDispositionInfo, &remove, sizeof remove);
    }
    ::CloseHandle(AsHandle(handle_));
  }
  handle_ = -1;
  size_ = 0;
  unkept_.clear();
  kept_ = false;
}

bool NewFile::Create(const std::filesystem::path& folder, uint64_t bytes, std::string& problem) {
  Close();
  wchar_t name[MAX_PATH];
  // With 0 as the number, Windows picks an unused name and creates an empty file under it, which
  // is why the open below expects an existing one.
  if (::GetTempFileNameW(folder.c_str(), L"fly", 0, name) == 0) {
    problem = WindowsSays("cannot make a file there");
    return false;
  }
  const HANDLE h = ::CreateFileW(name, GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                 nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_HIDDEN, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    // The message is made before the file is deleted, since DeleteFileW could replace the error
    // number it reports.
    problem = WindowsSays("cannot make a file there");
    ::DeleteFileW(name);
    return false;
  }
  // Owned from here on: if taking the room fails below, Close or the destructor deletes the file.
  handle_ = reinterpret_cast<std::intptr_t>(h);
  unkept_ = name;
  size_ = bytes;
  LARGE_INTEGER end{};
  end.QuadPart = static_cast<LONGLONG>(bytes);
  // Setting the end takes the room on the disk.
  if (!::SetFilePointerEx(h, end, nullptr, FILE_BEGIN) || !::SetEndOfFile(h)) {
    problem = ::GetLastError() == ERROR_DISK_FULL ? DiskFull(folder, bytes) : WindowsSays("cannot take room for it");
    return false;
  }
  return true;
}

bool NewFile::WriteAt(uint64_t offset, const void* data, std::size_t bytes, std::string& problem) const {
  const auto* from = static_cast<const char*>(data);
  // WriteFile counts in 32 bits, so a piece is at most 1 GiB: 2.5 GiB goes as 1, 1 and 0.5 GiB. A
  // short write continues from where it stopped, and zero bytes succeed without a call.
  for (std::size_t done = 0; done < bytes;) {
    // The offset travels with each write, so threads writing one handle do not disturb each other.
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset + done);
    // The offset is split into halves: 5 GiB is 0x140000000, so the high half is 1 and the low
    // half 0x40000000.
    at.OffsetHigh = static_cast<DWORD>((offset + done) >> 32);
    const DWORD want = bytes - done > 0x40000000u ? 0x40000000u : static_cast<DWORD>(bytes - done);
    DWORD wrote = 0;
    if (!::WriteFile(AsHandle(handle_), from + done, want, &wrote, &at) || wrote == 0) {
      problem = ::GetLastError() == ERROR_DISK_FULL ? "the disk is full" : WindowsSays("cannot be written");
      return false;
    }
    done += wrote;
  }
  return true;
}

bool NewFile::Keep(const std::filesystem::path& path, std::string& problem) {
  // Flushed before the rename, so the final name, perhaps replacing an older file, is not given to
  // contents still waiting in the cache. On failure kept_ stays false and Close deletes the file.
  if (!::FlushFileBuffers(AsHandle(handle_))) {
    problem = WindowsSays("cannot be put on the disk");
    return false;
  }
  // The rename goes through the open handle, so the file is never closed unnamed.
  const std::wstring target = path.wstring();
  // The name follows the structure in the same block, its length counted in bytes: 10 characters
  // add 20. The zeroed buffer leaves a null after it.
  std::vector<char> buffer(sizeof(FILE_RENAME_INFO) + target.size() * sizeof(wchar_t));
  auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  rename->ReplaceIfExists = TRUE;
  rename->RootDirectory = nullptr;
  rename->FileNameLength = static_cast<DWORD>(target.size() * sizeof(wchar_t));
  target.copy(rename->FileName, target.size());
  if (!::SetFileInformationByHandle(AsHandle(handle_), FileRenameInfo, rename, static_cast<DWORD>(buffer.size()))) {
    problem = WindowsSays("cannot be given its name");
    return false;
  }
  ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  // Set only once the rename has succeeded; from then on Close leaves the file in place.
  kept_ = true;
  return true;
}

}  // namespace platform
