// fuzz_input.cpp -- expanding a fuzzer input into the two map files, and writing them.
#include "fuzz_input.h"

#include <algorithm>
#include <fstream>

namespace fuzz {

namespace {

// Turns one string of bytes into up to two map files on disk. The ten-byte head is read so that
// bytes past the end count as zero, which gives even an empty input a result. The two lengths
// carry the flags for absence and name, and what follows the head is shared out between the two
// prefixes. Writing then gives each file one name and clears the other.
uint32_t Little(const uint8_t* data, std::size_t size, std::size_t at, std::size_t bytes) {
  uint32_t value = 0;
  for (std::size_t i = 0; i < bytes; ++i) {
    if (at + i < size) value |= uint32_t{data[at + i]} << (8 * i);
  }
  return value;
}

constexpr uint32_t kAbsent = 0x80000000u;
constexpr uint32_t kPng = 0x40000000u;

std::optional<std::vector<uint8_t>> Expand(uint32_t length, const uint8_t* prefix, std::size_t prefixSize) {
  if ((length & kAbsent) != 0) return std::nullopt;
  // The name bit is masked off before the cap, or every .png would come out at the full 4 MiB:
  // 0x40000010 gives 16 bytes.
  std::vector<uint8_t> file(std::min(length & ~kPng, kMaxFileBytes), 0);
  std::copy_n(prefix, std::min(prefixSize, file.size()), file.begin());
  return file;
}

bool WriteOrRemove(const std::filesystem::path& path, const std::optional<std::vector<uint8_t>>& bytes) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
  if (!bytes) return true;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
  return static_cast<bool>(out);
}

}  // namespace

MapFiles ExpandFuzzInput(const uint8_t* data, std::size_t size) {
  constexpr std::size_t kFixed = 10;
  const uint32_t heightLength = Little(data, size, 0, 4);
  const uint32_t albedoLength = Little(data, size, 4, 4);
  const std::size_t rest = size > kFixed ? size - kFixed : 0;
  // Cut to the bytes there are, so that the albedo's share cannot wrap below zero: 15 bytes of
  // input stating a prefix of 9 give the height 5 and the albedo 0.
  const std::size_t heightPrefix = std::min<std::size_t>(Little(data, size, 8, 2), rest);
  const uint8_t* body = data + std::min(size, kFixed);
  return {Expand(heightLength, body, heightPrefix), Expand(albedoLength, body + heightPrefix, rest - heightPrefix),
          (heightLength & kPng) != 0, (albedoLength & kPng) != 0};
}

bool WriteMapFiles(const std::filesystem::path& directory, const MapFiles& files) {
  const std::optional<std::vector<uint8_t>> none;
  return WriteOrRemove(directory / "height.tga", files.heightPng ? none : files.height) &&
         WriteOrRemove(directory / "height.png", files.heightPng ? files.height : none) &&
         WriteOrRemove(directory / "albedo.tga", files.albedoPng ? none : files.albedo) &&
         WriteOrRemove(directory / "albedo.png", files.albedoPng ? files.albedo : none);
}

}  // namespace fuzz
