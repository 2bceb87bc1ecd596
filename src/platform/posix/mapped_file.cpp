// mapped_file.cpp -- MappedFile and NewFile on Linux: mmap of a whole file; a new file starts
// unnamed (O_TMPFILE) where the file system allows, and gets its name by a link and a rename.
#include "platform/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

namespace platform {

namespace {

std::string SystemSays(const char* what, int error = errno) { return std::string(what) + " (" + std::strerror(error) + ")"; }

// A name in `folder` that no file has, for a moment: random, and the link or open checks it.
std::filesystem::path PassingName(const std::filesystem::path& folder) {
  std::random_device random;
  const uint64_t tag = (uint64_t{random()} << 32) | random();
  char name[40];
  std::snprintf(name, sizeof name, ".flyover-%016llx.tmp", static_cast<unsigned long long>(tag));
  return folder / name;
}

std::string DiskFull(const std::filesystem::path& folder, uint64_t bytes) {
  struct statvfs disk {};
  const uint64_t free = ::statvfs(folder.c_str(), &disk) == 0 ? uint64_t{disk.f_bavail} * disk.f_frsize : 0;
  return "the disk is full (" + ByteCount(bytes) + " needed, " + ByteCount(free) + " free)";
}

}  // namespace

void PrefetchMapped(const void* start, std::size_t bytes) {
  static const uintptr_t kPage = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
  const uintptr_t first = reinterpret_cast<uintptr_t>(start) & ~(kPage - 1);
  const uintptr_t end = reinterpret_cast<uintptr_t>(start) + bytes;
  ::madvise(reinterpret_cast<void*>(first), end - first, MADV_WILLNEED);
}

MappedFile::~MappedFile() { Close(); }

void MappedFile::Close() {
  if (data_ != nullptr) ::munmap(data_, size_);
  data_ = nullptr;
  size_ = 0;
}

bool MappedFile::Map(std::intptr_t handle, std::string& problem) {
  Close();
  struct stat status {};
  if (::fstat(static_cast<int>(handle), &status) != 0 || !S_ISREG(status.st_mode)) {
    problem = "not a regular file";
    return false;
  }
  if (status.st_size == 0) {
    problem = "empty";
    return false;
  }
  void* data = ::mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_SHARED, static_cast<int>(handle), 0);
  if (data == MAP_FAILED) {
    problem = SystemSays("cannot be mapped");
    return false;
  }
  data_ = static_cast<std::byte*>(data);
  size_ = static_cast<uint64_t>(status.st_size);
  return true;
}

bool MappedFile::OpenForReading(const std::filesystem::path& path, std::string& problem) {
  // O_NONBLOCK: a FIFO put at the path opens at once, and is then refused by its kind.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    problem = errno == ENOENT ? "not found" : SystemSays("cannot be opened");
    return false;
  }
  // The mapping holds the file; the descriptor is not needed after.
  const bool mapped = Map(fd, problem);
  ::close(fd);
  return mapped;
}

bool MappedFile::OpenForReading(const NewFile& file, std::string& problem) { return Map(file.handle_, problem); }

NewFile::~NewFile() { Close(); }

void NewFile::Close() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
  if (!kept_ && !unkept_.empty()) ::unlink(unkept_.c_str());
  handle_ = -1;
  size_ = 0;
  unkept_.clear();
  kept_ = false;
}

bool NewFile::Create(const std::filesystem::path& folder, uint64_t bytes, std::string& problem) {
  Close();
  int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    // A file system without unnamed files: a hidden name of its own, removed unless kept.
    unkept_ = PassingName(folder);
    fd = ::open(unkept_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) unkept_.clear();
  }
  if (fd < 0) {
    problem = SystemSays("cannot make a file there");
    return false;
  }
  handle_ = fd;
  size_ = bytes;
  if (const int error = ::posix_fallocate(fd, 0, static_cast<off_t>(bytes)); error != 0) {
    problem = error == ENOSPC ? DiskFull(folder, bytes) : SystemSays("cannot take room for it", error);
    return false;
  }
  return true;
}

bool NewFile::WriteAt(uint64_t offset, const void* data, std::size_t bytes, std::string& problem) const {
  const auto* from = static_cast<const char*>(data);
  for (std::size_t done = 0; done < bytes;) {
    const ssize_t wrote = ::pwrite(static_cast<int>(handle_), from + done, bytes - done, static_cast<off_t>(offset + done));
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      problem = SystemSays("cannot be written");
      return false;
    }
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

bool NewFile::Keep(const std::filesystem::path& path, std::string& problem) {
  if (::fsync(static_cast<int>(handle_)) != 0) {
    problem = SystemSays("cannot be put on the disk");
    return false;
  }
  if (unkept_.empty()) {
    // The unnamed file gets a passing name first: rename, unlike a link, replaces an older file.
    const std::string self = "/proc/self/fd/" + std::to_string(handle_);
    const std::filesystem::path passing = PassingName(path.parent_path());
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, passing.c_str(), AT_SYMLINK_FOLLOW) != 0) {
      problem = SystemSays("cannot be given a name");
      return false;
    }
    unkept_ = passing;
  }
  if (::rename(unkept_.c_str(), path.c_str()) != 0) {
    problem = SystemSays("cannot be given its name");
    return false;
  }
  kept_ = true;
  // The new name reaches the disk with its folder.
  const int dir = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace platform
