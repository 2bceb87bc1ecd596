// tile_cache.cpp -- the cache file: a header of 64-bit words naming the pair, with a checksum of
// the header, then the pyramid as LayOutPyramid lays it out.
#include "terrain/tile_cache.h"

#include <cstdio>
#include <cstring>

#include "platform/utf8_path.h"
#include "terrain/tile_pyramid.h"

namespace terrain {

namespace {

// Raised whenever the header's words or the pyramid's layout change meaning.
constexpr uint64_t kVersion = 2;
constexpr uint64_t kMagic = 0x5345'4C49'5459'4C46;  // "FLYTILES", little-endian
// The pyramid starts a page on, so that its grids keep their alignment in the mapping.
constexpr std::size_t kHeaderBytes = 4096;

enum Word {
  kMagicWord, kVersionWord, kMapWidth, kMapHeight, kFineHeights, kPyramidBytes,
  kHeightDevice, kHeightFile, kHeightSize, kHeightModified,
  kAlbedoDevice, kAlbedoFile, kAlbedoSize, kAlbedoModified,
  kChecksum, kWordCount
};

constexpr uint64_t kFnvStart = 0xCBF29CE484222325ull;

// FNV-1a, the same on every system.
uint64_t Fnv(uint64_t hash, const void* data, std::size_t bytes) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t b = 0; b < bytes; ++b) hash = (hash ^ p[b]) * 0x100000001B3ull;
  return hash;
}

// Of the header's words, in the file's byte order (the build is little-endian).
uint64_t Checksum(const uint64_t* words, std::size_t count) { return Fnv(kFnvStart, words, count * sizeof(uint64_t)); }

uint64_t PyramidBytes(const PairIdentity& pair) {
  return LayOutPyramid(pair.mapWidth, pair.mapHeight, pair.fineHeights).usedBytes;
}

void Describe(const PairIdentity& pair, uint64_t (&words)[kWordCount]) {
  words[kMagicWord] = kMagic;
  words[kVersionWord] = kVersion;
  words[kMapWidth] = static_cast<uint64_t>(pair.mapWidth);
  words[kMapHeight] = static_cast<uint64_t>(pair.mapHeight);
  words[kFineHeights] = pair.fineHeights ? 1 : 0;
  words[kPyramidBytes] = PyramidBytes(pair);
  words[kHeightDevice] = pair.height.device;
  words[kHeightFile] = pair.height.file;
  words[kHeightSize] = pair.height.size;
  words[kHeightModified] = static_cast<uint64_t>(pair.height.modifiedNs);
  words[kAlbedoDevice] = pair.albedo.device;
  words[kAlbedoFile] = pair.albedo.file;
  words[kAlbedoSize] = pair.albedo.size;
  words[kAlbedoModified] = static_cast<uint64_t>(pair.albedo.modifiedNs);
  words[kChecksum] = Checksum(words, kChecksum);
}

// Why a header cannot be trusted for `pair`, or "" when it can.
std::string Mistrust(const uint64_t (&found)[kWordCount], const PairIdentity& pair) {
  uint64_t wanted[kWordCount];
  Describe(pair, wanted);
  if (found[kMagicWord] != kMagic) return "damaged";
  if (found[kVersionWord] != kVersion) return "made by another version";
  if (found[kChecksum] != Checksum(found, kChecksum)) return "damaged";
  for (const Word w : {kHeightDevice, kHeightFile, kAlbedoDevice, kAlbedoFile}) {
    if (found[w] != wanted[w]) return "from another pair";
  }
  if (std::memcmp(found, wanted, sizeof found) != 0) return "stale";
  return "";
}

// A cache file mapped for reading: the pyramid lies a header on. Nothing writes to it.
struct CachedPyramid final : public PyramidMemory {
  std::byte* Data() const override { return const_cast<std::byte*>(file.Data()) + kHeaderBytes; }
  bool Paged() const override { return true; }
  platform::MappedFile file;
};

}  // namespace

std::filesystem::path TileCachePath(const std::filesystem::path& folder, const PairIdentity& pair) {
  const std::string height = platform::Utf8Of(pair.heightPath);
  const std::string albedo = platform::Utf8Of(pair.albedoPath);
  // The length between the two keeps "a" + "bc" apart from "ab" + "c".
  const uint64_t length = height.size();
  const uint64_t hash = Fnv(Fnv(Fnv(kFnvStart, height.data(), height.size()), &length, sizeof length), albedo.data(),
                            albedo.size());
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.tiles", static_cast<unsigned long long>(hash));
  return folder / name;
}

std::unique_ptr<PyramidMemory> OpenTileCache(const std::filesystem::path& path, const PairIdentity& pair,
                                             std::string& why) {
  auto cached = std::make_unique<CachedPyramid>();
  const platform::MappedFile& file = cached->file;
  std::string problem;
  if (!cached->file.OpenForReading(path, problem)) {
    why = problem == "not found" ? "none yet" : problem;
    return nullptr;
  }
  if (file.Size() < kHeaderBytes) {
    why = "cut short";
    return nullptr;
  }
  uint64_t words[kWordCount];
  std::memcpy(words, file.Data(), sizeof words);
  why = Mistrust(words, pair);
  if (why.empty() && file.Size() != kHeaderBytes + PyramidBytes(pair)) {
    why = file.Size() < kHeaderBytes + PyramidBytes(pair) ? "cut short" : "damaged";
  }
  if (!why.empty()) return nullptr;
  return cached;
}

bool NewTileCache::Create(const std::filesystem::path& folder, const PairIdentity& pair, std::string& problem) {
  pair_ = pair;
  return file_.Create(folder, kHeaderBytes + PyramidBytes(pair), problem);
}

bool NewTileCache::Write(uint64_t offset, const void* data, std::size_t bytes, std::string& problem) const {
  return file_.WriteAt(kHeaderBytes + offset, data, bytes, problem);
}

bool NewTileCache::Keep(const std::filesystem::path& folder, std::string& problem) {
  uint64_t words[kWordCount];
  Describe(pair_, words);
  return file_.WriteAt(0, words, sizeof words, problem) && file_.Keep(TileCachePath(folder, pair_), problem);
}

std::unique_ptr<PyramidMemory> NewTileCache::Map(std::string& problem) const {
  auto mapped = std::make_unique<CachedPyramid>();
  if (!mapped->file.OpenForReading(file_, problem)) return nullptr;
  return mapped;
}

}  // namespace terrain
