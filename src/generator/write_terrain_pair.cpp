// write_terrain_pair.cpp -- each file written beside its final name, then all renamed into place,
// the earlier files kept aside until the last rename has succeeded.
#include "generator/write_terrain_pair.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

#include "generator/file_calls.h"
#include "georeference/georeference.h"
#include "image/png_rows.h"
#include "platform/utf8_path.h"

namespace generator {

namespace {

// Every name a terrain folder may hold a terrain's file under; whichever of them a new terrain does
// not write goes, so that nothing of an earlier terrain stays beside it.
constexpr const char* kTerrainFiles[] = {"height.tga", "height.png", "albedo.tga", "albedo.png", georeference::kFileName};

constexpr int64_t kTgaHeaderBytes = 18;

std::string Failure(const char* what, const std::filesystem::path& path) {
  return "cannot " + std::string(what) + " " + platform::Utf8Of(path) + " (" + std::strerror(errno) + ")";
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

// An uncompressed TGA header with a bottom-left origin and no image ID: greyscale (type 3, 8 bits)
// or, with `colour`, true colour (type 2, 24 bits, blue green red).
std::vector<uint8_t> TgaHeader(int32_t width, int32_t height, bool colour) {
  return {0,
          0,
          static_cast<uint8_t>(colour ? 2 : 3),
          0,
          0,
          0,
          0,
          0,
          0,
          0,
          0,
          0,
          static_cast<uint8_t>(width & 0xFF),
          static_cast<uint8_t>(width >> 8),
          static_cast<uint8_t>(height & 0xFF),
          static_cast<uint8_t>(height >> 8),
          static_cast<uint8_t>(colour ? 24 : 8),
          0};
}

// Calls `claim` with fresh hidden names beside `target` until one is not taken; the path claimed,
// or empty with errno set. A claim never takes over a name in use, such as one left by a killed run
// of the same pid.
template <typename Claim>
std::filesystem::path ClaimHiddenName(const std::filesystem::path& target, const char* suffix, Claim claim) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    // Appended piece by piece, as a path: the name may hold characters no code page has, and
    // GCC 12 warns wrongly (-Wrestrict) on "." + std::string.
    std::filesystem::path hidden(".");
    hidden += target.filename();
    hidden += std::string(".").append(std::to_string(ProcessId())).append("-").append(std::to_string(attempt)).append(suffix);
    const std::filesystem::path name = target.parent_path() / hidden;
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

  bool Write(const uint8_t* bytes, std::size_t count, std::string& error) {
    return WriteAll(fd_, bytes, count) || Failed("write", error);
  }
  bool WriteAt(int64_t offset, const uint8_t* bytes, std::size_t count, std::string& error) {
    return generator::WriteAt(fd_, offset, bytes, count) || Failed("write", error);
  }
  bool Failed(const char* what, std::string& error) const {
    error = Failure(what, target_);
    return false;
  }

  // Waits until the file is on disk and closes it.
  bool Finish(std::string& error) {
    const int fd = fd_;
    fd_ = -1;
    return SyncAndClose(fd) || Failed("finish writing", error);
  }

  bool MoveIntoPlace(const PairFileCalls& calls, std::string& error) {
    if (!calls.rename(temporary_, target_)) return Failed("replace", error);
    temporary_.clear();
    return true;
  }

 private:
  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int fd_ = -1;
};

// The file at `target` before the new terrain arrives, kept under a hidden name in its folder.
// Unless Keep() is followed by Release(), the destructor puts it back over whatever was moved
// there (or removes the new file where there was none). The hidden name never outlives it.
class EarlierFile {
 public:
  // `replaced`: a new file takes the name; else the earlier file is to go.
  EarlierFile(const std::filesystem::path& target, bool replaced, const PairFileCalls& calls)
      : target_(target), replaced_(replaced), calls_(calls) {}
  EarlierFile(const EarlierFile&) = delete;
  EarlierFile& operator=(const EarlierFile&) = delete;
  ~EarlierFile() {
    std::error_code ec;
    if (putBack_ && kept_.empty() && replaced_) std::filesystem::remove(target_, ec);
    if (putBack_ && !kept_.empty()) calls_.rename(kept_, target_);
    // After a put-back the name is gone, unless the rename found the same file at both names.
    if (!kept_.empty()) std::filesystem::remove(kept_, ec);
  }

  // A file to be replaced gets a second name where the folder allows links, so that it never
  // leaves its place; else, and for a file that is to go, it is moved aside.
  // A folder under the name is not a terrain's file, and is left alone.
  bool Keep(std::string& error) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::symlink_status(target_, ec);
    if (std::filesystem::is_directory(status)) {
      errno = EISDIR;
      error = Failure(replaced_ ? "replace" : "remove", target_);
      return false;
    }
    if (std::filesystem::exists(status)) {
      kept_ = ClaimHiddenName(target_, ".earlier", [this](const std::filesystem::path& name) {
        if (replaced_ && calls_.link(target_, name)) return true;
        return !(replaced_ && errno == EEXIST) && calls_.rename(target_, name);
      });
      if (kept_.empty()) {
        error = Failure(replaced_ ? "replace" : "remove", target_);
        return false;
      }
    }
    putBack_ = true;
    return true;
  }

  void Release() { putBack_ = false; }

 private:
  std::filesystem::path target_;
  bool replaced_;
  const PairFileCalls& calls_;
  std::filesystem::path kept_;
  bool putBack_ = false;
};

bool MakeFolder(const std::filesystem::path& directory, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(directory, ec);
  if (ec) error = "cannot create " + platform::Utf8Of(directory) + " (" + ec.message() + ")";
  return !ec;
}

}  // namespace

const PairFileCalls kSystemFileCalls = {LinkFile, RenameFile};

const char* HeightFileName(HeightDepth depth) { return depth == HeightDepth::kSixteen ? "height.png" : "height.tga"; }

bool PrepareTerrainFolder(const std::filesystem::path& directory, std::string& error) {
  PendingFile probe(directory, "height.tga");
  return MakeFolder(directory, error) && probe.Create(error);
}

struct TerrainPairWriter::State {
  State(const std::filesystem::path& folder, int32_t w, int32_t h, HeightDepth d, const PairFileCalls& c)
      : directory(folder), width(w), height(h), depth(d), calls(c) {}

  std::filesystem::path directory;
  int32_t width;
  int32_t height;
  HeightDepth depth;
  const PairFileCalls& calls;
  PendingFile heights{directory, HeightFileName(depth)};
  PendingFile albedo{directory, "albedo.tga"};
  std::unique_ptr<image::PngRowWriter> png;
  std::vector<std::pair<std::string, std::string>> sideFiles;
  int32_t nextTop = height;  // the rows from here up are written
  std::vector<uint8_t> bytes;
};

TerrainPairWriter::TerrainPairWriter(const std::filesystem::path& directory, int32_t width, int32_t height,
                                     HeightDepth depth, const PairFileCalls& calls)
    : state_(std::make_unique<State>(directory, width, height, depth, calls)) {}

TerrainPairWriter::~TerrainPairWriter() = default;

bool TerrainPairWriter::Start(std::string& error) {
  State& s = *state_;
  FailWritesBeyondFileSizeLimit();
  if (!MakeFolder(s.directory, error) || !s.heights.Create(error) || !s.albedo.Create(error)) return false;
  const std::vector<uint8_t> colourHeader = TgaHeader(s.width, s.height, true);
  if (!s.albedo.Write(colourHeader.data(), colourHeader.size(), error)) return false;
  if (s.depth == HeightDepth::kEight) {
    const std::vector<uint8_t> header = TgaHeader(s.width, s.height, false);
    return s.heights.Write(header.data(), header.size(), error);
  }
  PendingFile& file = s.heights;
  s.png = std::make_unique<image::PngRowWriter>(
      [&file](const uint8_t* bytes, std::size_t count) {
        std::string ignored;
        return file.Write(bytes, count, ignored);
      },
      s.width, s.height, image::PngPixels::kGrey16, true);
  return s.png->Start() || s.heights.Failed("write", error);
}

bool TerrainPairWriter::Write(const MapBand& band, std::string& error) {
  State& s = *state_;
  const std::size_t points = static_cast<std::size_t>(band.rows) * s.width;
  if (band.rows <= 0 || band.firstRow + band.rows != s.nextTop || band.heights.size() != points ||
      band.bgr.size() != 3 * points) {
    error = "the rows of " + platform::Utf8Of(s.directory) + " came out of order";
    return false;
  }
  s.nextTop = band.firstRow;
  if (s.png) {
    // A PNG stores its top row first.
    for (int32_t r = band.rows - 1; r >= 0; --r) {
      if (!s.png->WriteRow(band.heights.data() + static_cast<std::size_t>(r) * s.width)) {
        return s.heights.Failed("write", error);
      }
    }
  } else {
    s.bytes.assign(band.heights.begin(), band.heights.end());
    if (!s.heights.WriteAt(kTgaHeaderBytes + static_cast<int64_t>(band.firstRow) * s.width, s.bytes.data(),
                           s.bytes.size(), error)) {
      return false;
    }
  }
  return s.albedo.WriteAt(kTgaHeaderBytes + static_cast<int64_t>(band.firstRow) * s.width * 3, band.bgr.data(),
                          band.bgr.size(), error);
}

void TerrainPairWriter::AddSideFile(const char* name, std::string contents) {
  state_->sideFiles.emplace_back(name, std::move(contents));
}

bool TerrainPairWriter::Finish(std::string& error) {
  State& s = *state_;
  if (s.nextTop != 0) {
    error = "not every row of " + platform::Utf8Of(s.directory) + " was written";
    return false;
  }
  if (s.png && !s.png->Finish()) return s.heights.Failed("write", error);
  if (!s.heights.Finish(error) || !s.albedo.Finish(error)) return false;
  std::vector<std::unique_ptr<PendingFile>> sides;
  for (const auto& [name, contents] : s.sideFiles) {
    sides.push_back(std::make_unique<PendingFile>(s.directory, name.c_str()));
    PendingFile& side = *sides.back();
    if (!side.Create(error) || !side.Write(reinterpret_cast<const uint8_t*>(contents.data()), contents.size(), error) ||
        !side.Finish(error)) {
      return false;
    }
  }
  std::vector<PendingFile*> arriving = {&s.heights, &s.albedo};
  for (const auto& side : sides) arriving.push_back(side.get());

  // The renames are the only moment two terrains can be seen mixed, for as long as a few renames
  // take; should one fail, every earlier file goes back.
  std::vector<std::unique_ptr<EarlierFile>> earlier;
  for (const char* name : kTerrainFiles) {
    bool replaced = false;
    for (const PendingFile* file : arriving) replaced = replaced || file->Target().filename() == name;
    earlier.push_back(std::make_unique<EarlierFile>(s.directory / name, replaced, s.calls));
    if (!earlier.back()->Keep(error)) return false;
  }
  for (PendingFile* file : arriving) {
    if (!file->MoveIntoPlace(s.calls, error)) return false;
  }
  for (const auto& file : earlier) file->Release();
  SyncFolder(s.directory);
  return true;
}

bool WriteTerrainPair(const MapImages& images, const std::filesystem::path& directory, std::string& error,
                      const PairFileCalls& calls) {
  TerrainPairWriter writer(directory, images.width, images.height, HeightDepth::kEight, calls);
  MapBand whole{0, images.height, std::vector<uint16_t>(images.heights.begin(), images.heights.end()), images.bgr};
  return writer.Start(error) && writer.Write(whole, error) && writer.Finish(error);
}

bool WriteFileAtomically(const std::filesystem::path& file, const std::string& contents, std::string& error) {
  const std::filesystem::path directory = file.parent_path().empty() ? "." : file.parent_path();
  PendingFile pending(directory, file.filename().string().c_str());
  if (!pending.Create(error) ||
      !pending.Write(reinterpret_cast<const uint8_t*>(contents.data()), contents.size(), error) ||
      !pending.Finish(error) || !pending.MoveIntoPlace(kSystemFileCalls, error)) {
    return false;
  }
  SyncFolder(directory);
  return true;
}

}  // namespace generator
