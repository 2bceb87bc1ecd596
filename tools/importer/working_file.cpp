// working_file.cpp -- mkstemp, unlink at once, then pwrite and pread by row.
#include "working_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "generator/file_calls.h"

namespace importer {

namespace {

// Keeps a grid of floats in a file that is unlinked as soon as it is open, so the descriptor alone
// keeps it alive until the destructor closes it. Create must succeed before rows are written or
// read, as it sets the descriptor and the width that offsets are computed from. Reads and writes
// pass their own offset and leave the members unchanged. Failure messages take their cause from
// errno, so they are built before another call can change it.
std::string Reason(const char* what, const std::filesystem::path& folder) {
  return std::string("cannot ") + what + " the working copy of the heights in " + folder.string() + " (" +
         std::strerror(errno) + ")";
}

}  // namespace

WorkingFile::~WorkingFile() {
  if (fd_ >= 0) close(fd_);
}

bool WorkingFile::Create(const std::filesystem::path& folder, int32_t width, int32_t height, std::string& error) {
  folder_ = folder;
  width_ = width;
  std::string name = (folder / ".flyover-import-heights-XXXXXX").string();
  // mkstemp replaces the X's in `name` itself, and the unlink below needs that final name.
  fd_ = mkstemp(name.data());
  if (fd_ < 0) {
    error = Reason("create", folder);
    return false;
  }
  unlink(name.c_str());
  // Space for every row at once, where the file system can give it, so that a full disk is found
  // before the work rather than after.
  const off_t bytes = static_cast<off_t>(width) * height * static_cast<off_t>(sizeof(float));
  // posix_fallocate returns its error instead of setting errno, hence the copy below. Errors other
  // than a lack of room are passed over, as the file can still grow when written.
  const int reserved = posix_fallocate(fd_, 0, bytes);
  if (reserved == ENOSPC || reserved == EFBIG) {
    errno = reserved;
    error = Reason("make room for", folder);
    return false;
  }
  return true;
}

bool WorkingFile::WriteRows(int32_t first, int32_t count, const float* values, std::string& error) const {
  const int64_t at = static_cast<int64_t>(first) * width_ * static_cast<int64_t>(sizeof(float));
  if (generator::WriteAt(fd_, at, reinterpret_cast<const uint8_t*>(values),
                         static_cast<std::size_t>(count) * width_ * sizeof(float))) {
    return true;
  }
  error = Reason("write", folder_);
  return false;
}

bool WorkingFile::ReadRows(int32_t first, int32_t count, float* values, std::string& error) const {
  auto* bytes = reinterpret_cast<char*>(values);
  std::size_t left = static_cast<std::size_t>(count) * width_ * sizeof(float);
  off_t at = static_cast<off_t>(first) * width_ * static_cast<off_t>(sizeof(float));
  while (left > 0) {
    // pread may return fewer bytes than asked, so the loop moves on by what arrived.
    const ssize_t done = pread(fd_, bytes, left, at);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) {
      // End of file sets no errno, so one is supplied for the message.
      if (done == 0) errno = EIO;
      error = Reason("read", folder_);
      return false;
    }
    bytes += done;
    at += done;
    left -= static_cast<std::size_t>(done);
  }
  return true;
}

}  // namespace importer
