// write_terrain_pair.cpp -- each file written beside its final name, then both renamed into place,
// the earlier height map kept aside until the second rename has succeeded.
#include "generator/write_terrain_pair.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "generator/file_calls.h"
#include "generator/tga_writer.h"

namespace generator {

namespace {

std::string Failure(const char* what, const std::filesystem::path& path) {
  return "cannot " + std::string(what) + " " + path.string() + " (" + std::strerror(errno) + ")";
}

bool Succeeded(const std::error_code& ec) {
  if (ec) errno = ec.value();
  return !ec;
}

bool LinkFile(const std::filesystem::path& existing, const std::filesystem::path& name) {
  std::error_code ec;
  std::filesystem::create_hard_link(existing, name, ec);
  return Succeeded(ec);
}

bool RenameFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  std::filesystem::rename(from, to, ec);
  return Succeeded(ec);
}

// Calls `claim` with fresh hidden names beside `target` until one is not taken; the path claimed,
// or empty with errno set. A claim never takes over a name in use, such as one left by a killed run
// of the same pid.
template <typename Claim>
std::filesystem::path ClaimHiddenName(const std::filesystem::path& target, const char* suffix, Claim claim) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    // Appended piece by piece: GCC 12 warns wrongly (-Wrestrict) on "." + std::string.
    std::filesystem::path name = target.parent_path() / std::string(".")
                                                            .append(target.filename().string())
                                                            .append(".")
                                                            .append(std::to_string(ProcessId()))
                                                            .append("-")
                                                            .append(std::to_string(attempt))
                                                            .append(suffix);
    if (claim(name)) return name;
    if (errno != EEXIST) break;
  }
  return {};
}

// A file written under a fresh hidden name in the folder of its final one; the destructor
// removes it unless it was moved into place.
class PendingFile {
 public:
  PendingFile(const std::filesystem::path& directory, const char* name) : target_(directory / name) {}
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;
  ~PendingFile() {
    if (fd_ >= 0) CloseFile(fd_);
    std::error_code ignored;
    if (!temporary_.empty()) std::filesystem::remove(temporary_, ignored);
  }

  const std::filesystem::path& Target() const { return target_; }

  bool Create(std::string& error) {
    temporary_ = ClaimHiddenName(target_, ".part", [this](const std::filesystem::path& name) {
      fd_ = CreateNewFile(name);
      return fd_ >= 0;
    });
    if (temporary_.empty()) error = Failure("create", target_);
    return !temporary_.empty();
  }

  // Writes the image, waits until it is on disk and closes the file.
  bool Write(int32_t width, int32_t height, bool colour, const uint8_t* pixels, std::string& error) {
    if (!WriteTga(fd_, width, height, colour, pixels)) {
      error = Failure("write", target_);
      return false;
    }
    const int fd = fd_;
    fd_ = -1;
    if (!SyncAndClose(fd)) {
      error = Failure("finish writing", target_);
      return false;
    }
    return true;
  }

  bool MoveIntoPlace(const PairFileCalls& calls, std::string& error) {
    if (!calls.rename(temporary_, target_)) {
      error = Failure("replace", target_);
      return false;
    }
    temporary_.clear();
    return true;
  }

 private:
  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int fd_ = -1;
};

// The file at `target` before the new pair arrives, kept under a hidden name in its folder. Unless
// Keep() is followed by Release(), the destructor puts it back over whatever was moved there (or
// removes the new file where there was none). The hidden name never outlives it.
class EarlierFile {
 public:
  EarlierFile(const std::filesystem::path& target, const PairFileCalls& calls) : target_(target), calls_(calls) {}
  EarlierFile(const EarlierFile&) = delete;
  EarlierFile& operator=(const EarlierFile&) = delete;
  ~EarlierFile() {
    std::error_code ec;
    if (putBack_ && kept_.empty()) std::filesystem::remove(target_, ec);
    if (putBack_ && !kept_.empty()) calls_.rename(kept_, target_);
    // After a put-back the name is gone, unless the rename found the same file at both names.
    if (!kept_.empty()) std::filesystem::remove(kept_, ec);
  }

  // A second name where the folder allows links, so the file never leaves its place; else the file
  // itself is moved aside, and is missing until the new one arrives.
  bool Keep(std::string& error) {
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(target_, ec))) {
      kept_ = ClaimHiddenName(target_, ".earlier", [this](const std::filesystem::path& name) {
        return calls_.link(target_, name) || (errno != EEXIST && calls_.rename(target_, name));
      });
      if (kept_.empty()) {
        error = Failure("replace", target_);
        return false;
      }
    }
    putBack_ = true;
    return true;
  }

  void Release() { putBack_ = false; }

 private:
  std::filesystem::path target_;
  const PairFileCalls& calls_;
  std::filesystem::path kept_;
  bool putBack_ = false;
};

bool MakeFolder(const std::filesystem::path& directory, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(directory, ec);
  if (ec) error = "cannot create " + directory.string() + " (" + ec.message() + ")";
  return !ec;
}

// The two renames are the only moment the pair can be seen mixed, for as long as one rename takes;
// should the second fail, the earlier height map goes back.
bool MovePairIntoPlace(PendingFile& height, PendingFile& albedo, const PairFileCalls& calls, std::string& error) {
  EarlierFile earlierHeight(height.Target(), calls);
  if (!earlierHeight.Keep(error) || !height.MoveIntoPlace(calls, error) || !albedo.MoveIntoPlace(calls, error)) {
    return false;
  }
  earlierHeight.Release();
  return true;
}

}  // namespace

const PairFileCalls kSystemFileCalls = {LinkFile, RenameFile};

bool PrepareTerrainFolder(const std::filesystem::path& directory, std::string& error) {
  PendingFile probe(directory, "height.tga");
  return MakeFolder(directory, error) && probe.Create(error);
}

bool WriteTerrainPair(const MapImages& images, const std::filesystem::path& directory, std::string& error,
                      const PairFileCalls& calls) {
  FailWritesBeyondFileSizeLimit();
  if (!MakeFolder(directory, error)) return false;
  PendingFile height(directory, "height.tga");
  PendingFile albedo(directory, "albedo.tga");
  if (!height.Create(error) || !height.Write(images.width, images.height, false, images.heights.data(), error) ||
      !albedo.Create(error) || !albedo.Write(images.width, images.height, true, images.bgr.data(), error) ||
      !MovePairIntoPlace(height, albedo, calls, error)) {
    return false;
  }
  SyncFolder(directory);
  return true;
}

}  // namespace generator
