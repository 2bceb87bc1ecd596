// write_terrain_pair.cpp -- each file written beside its final name, then both renamed into place.
#include "write_terrain_pair.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "tga_writer.h"

namespace generator {

namespace {

std::string Failure(const char* what, const std::filesystem::path& path) {
  return "cannot " + std::string(what) + " " + path.string() + " (" + std::strerror(errno) + ")";
}

// A file written under a fresh hidden name in the folder of its final one; the destructor
// removes it unless it was moved into place.
class PendingFile {
 public:
  PendingFile(const std::filesystem::path& directory, const char* name) : target_(directory / name) {}
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;
  ~PendingFile() {
    if (fd_ >= 0) close(fd_);
    if (!temporary_.empty()) unlink(temporary_.c_str());
  }

  bool Create(std::string& error) {
    // O_EXCL never takes over a name in use, such as one left by a killed run of the same pid.
    for (int attempt = 0; fd_ < 0; ++attempt) {
      // Appended piece by piece: GCC 12 warns wrongly (-Wrestrict) on "." + std::string.
      temporary_ = target_.parent_path() / std::string(".")
                                                .append(target_.filename().string())
                                                .append(".")
                                                .append(std::to_string(getpid()))
                                                .append("-")
                                                .append(std::to_string(attempt))
                                                .append(".part");
      fd_ = open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd_ < 0 && (errno != EEXIST || attempt == 99)) {
        error = Failure("create", target_);
        temporary_.clear();
        return false;
      }
    }
    return true;
  }

  // Writes the image, waits until it is on disk and closes the file.
  bool Write(int32_t width, int32_t height, bool colour, const uint8_t* pixels, std::string& error) {
    if (!WriteTga(fd_, width, height, colour, pixels) || fsync(fd_) != 0) {
      error = Failure("write", target_);
      return false;
    }
    const int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0) {
      error = Failure("finish writing", target_);
      return false;
    }
    return true;
  }

  bool MoveIntoPlace(std::string& error) {
    if (rename(temporary_.c_str(), target_.c_str()) != 0) {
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

bool MakeFolder(const std::filesystem::path& directory, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(directory, ec);
  if (ec) error = "cannot create " + directory.string() + " (" + ec.message() + ")";
  return !ec;
}

// The renames reach the disk too, so a crash just after leaves the new pair under its names.
void SyncFolder(const std::filesystem::path& directory) {
  const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // the pair is in place; only its durability is left to the system
  fsync(fd);
  close(fd);
}

}  // namespace

bool PrepareTerrainFolder(const std::filesystem::path& directory, std::string& error) {
  PendingFile probe(directory, "height.tga");
  return MakeFolder(directory, error) && probe.Create(error);
}

bool WriteTerrainPair(const MapImages& images, const std::filesystem::path& directory, std::string& error) {
  // Beyond a file size limit the kernel sends SIGXFSZ, which would end the process with its
  // temporary files in place; ignored, the write fails with EFBIG and the files are removed.
  std::signal(SIGXFSZ, SIG_IGN);
  if (!MakeFolder(directory, error)) return false;
  PendingFile height(directory, "height.tga");
  PendingFile albedo(directory, "albedo.tga");
  // The two renames are the only moment the pair can be seen mixed, for as long as one rename takes.
  if (!height.Create(error) || !height.Write(images.width, images.height, false, images.heights.data(), error) ||
      !albedo.Create(error) || !albedo.Write(images.width, images.height, true, images.bgr.data(), error) ||
      !height.MoveIntoPlace(error) || !albedo.MoveIntoPlace(error)) {
    return false;
  }
  SyncFolder(directory);
  return true;
}

}  // namespace generator
