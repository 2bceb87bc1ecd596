// places.cpp -- the places file: a version line, the terrain it belongs to, then one line per view.
#include "app/places.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string_view>
#include <vector>

#include "input/movement_controller.h"
#include "generator/write_terrain_pair.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Keeps camera views on disk, one text file for each terrain folder. WritePlaces turns the views
// into lines through ViewLine; ReadPlaces splits the lines with Words and checks them with
// ParseView, so ViewLine and ParseView must agree on the fields and their order. The terrain is
// spelled as Canonical gives it in the file's name, in its text and in the check on reading, which
// ties the three together. Reading is all or nothing: one bad line empties the result.
constexpr double kMaxPosition = 1.0e6;  // as --camera takes them
constexpr int32_t kMinHorizon = 240;
constexpr int32_t kMaxHorizon = 480;

// Links and dots are resolved in the part of the path that exists, so a folder reached in two ways
// gets one spelling, and a folder not made yet still gets a name. When that fails, the absolute
// path serves.
fs::path Canonical(const fs::path& folder) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(folder, ec);
  const fs::path canonical = fs::weakly_canonical(ec ? folder : absolute, ec);
  return ec ? absolute : canonical;
}

// FNV-1a: a stable name for a path, the same in every run and build.
uint64_t Hash(std::string_view text) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (const char c : text) {
    // Through unsigned char because char may be signed: the byte 0xC3 would then widen to
    // 0xFFFFFFFFFFFFFFC3 and give the same folder another file name on another platform.
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

// Floats in their shortest form that reads back to the same bits, in the C locale.
std::string Number(float value) {
  char text[32];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return std::string(text, end);
}

std::string ViewLine(const input::CameraState& c) {
  return Number(c.x) + " " + Number(c.y) + " " + Number(c.heading) + " " + std::to_string(c.horizon) + " " +
         Number(c.heightAboveGround);
}

// The whole word must be used up: read as an integer, "340.5" stops at the dot and is refused.
template <typename T>
bool Parse(std::string_view word, T& value) {
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  return ec == std::errc() && end == word.data() + word.size();
}

// Runs of spaces yield no empty words. The words point into the caller's line, so they are good
// only until that line changes.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  while (!line.empty()) {
    const size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    const size_t end = line.find(' ', start);
    words.push_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    line = end == std::string_view::npos ? std::string_view() : line.substr(end);
  }
  return words;
}

// X Y HEADING HORIZON HEIGHT from `words` at `first`, each in the range the camera keeps.
bool ParseView(const std::vector<std::string_view>& words, size_t first, input::CameraState& c) {
  // Exactly five fields, which also keeps the indexing below in bounds; `first` is 1 after "last"
  // and 2 after "place N".
  if (words.size() != first + 5) return false;
  c = input::CameraState{};
  if (!Parse(words[first], c.x) || !Parse(words[first + 1], c.y) || !Parse(words[first + 2], c.heading) ||
      !Parse(words[first + 3], c.horizon) || !Parse(words[first + 4], c.heightAboveGround)) {
    return false;
  }
  // As a float, pi rounds up to about 3.1415927, so a heading stored as that float passes; against
  // the double it would be refused.
  const float pi = static_cast<float>(std::numbers::pi);
  // from_chars accepts "nan" and "inf" too. Each test states what must hold, so a NaN fails it as
  // an infinity does.
  return std::fabs(c.x) <= kMaxPosition && std::fabs(c.y) <= kMaxPosition && std::fabs(c.heading) <= pi &&
         c.horizon >= kMinHorizon && c.horizon <= kMaxHorizon &&
         (c.heightAboveGround == 0.0f || (c.heightAboveGround >= input::kMinHeightAboveGround &&
                                          c.heightAboveGround <= input::kMaxHeightAboveGround));
}

}  // namespace

fs::path PlacesFile(const fs::path& stateFolder, const fs::path& terrain) {
  char name[40];
  std::snprintf(name, sizeof name, "places-%016llx.txt",
                static_cast<unsigned long long>(Hash(Canonical(terrain).generic_string())));
  return stateFolder / name;
}

PlacesRead ReadPlaces(const fs::path& file, const fs::path& terrain, Places& places, std::string& error) {
  places = Places{};
  std::error_code ec;
  if (!fs::exists(file, ec)) return PlacesRead::kAbsent;
  std::ifstream in(file, std::ios::binary);
  const auto damaged = [&](int number, const std::string& what) {
    // Drops the views taken from earlier lines, so the caller gets none of a damaged file.
    places = Places{};
    error = file.string() + ": " + (number > 0 ? "line " + std::to_string(number) + ": " : "") + what;
    return PlacesRead::kDamaged;
  };
  if (!in) return damaged(0, "cannot be read");
  std::string line;
  bool versioned = false;
  bool ours = false;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string_view> words = Words(line);
    const std::string_view key = words.empty() ? std::string_view() : words[0];
    if (!versioned) {
      if (key != "version" || words.size() != 2 || words[1] != "1") {
        return damaged(number, "not a version 1 places file");
      }
      versioned = true;
    } else if (key == "terrain" && !ours) {
      constexpr std::string_view kPrefix = "terrain ";
      // Cut from the raw line, not from the words, so that a folder name with spaces in it stays
      // whole.
      const std::string kept = line.rfind(kPrefix, 0) == 0 ? line.substr(kPrefix.size()) : std::string();
      if (kept != Canonical(terrain).generic_string()) return damaged(number, "kept for another terrain, " + kept);
      ours = true;
    } else if (!ours) {
      return damaged(number, "no terrain line before the views");
    } else if (key == "last" && !places.last) {
      // Reached once: a second "last" line, like a second "terrain" line, matches no branch and is
      // reported as unknown.
      input::CameraState view;
      if (!ParseView(words, 1, view)) {
        return damaged(number, "the last view is not X Y HEADING HORIZON HEIGHT in range");
      }
      places.last = view;
    } else if (key == "place") {
      int32_t n = 0;
      input::CameraState view;
      // The tests run left to right, so kept is indexed only once n is known to lie in 1 to 9;
      // place 9 goes to kept[8].
      if (words.size() < 2 || !Parse(words[1], n) || n < 1 || n > 9 || places.kept[n - 1]) {
        return damaged(number, "a place wants a number from 1 to 9, once");
      }
      if (!ParseView(words, 2, view)) {
        return damaged(number, "place " + std::to_string(n) + " is not X Y HEADING HORIZON HEIGHT in range");
      }
      places.kept[n - 1] = view;
    } else {
      return damaged(number, "unknown line '" + line + "'");
    }
  }
  // Catches an empty file or one that stops after its version line; a terrain line with no views
  // after it is a good file.
  if (!ours) return damaged(0, "no terrain line");
  return PlacesRead::kRead;
}

bool WritePlaces(const fs::path& file, const fs::path& terrain, const Places& places, std::string& error) {
  std::error_code ec;
  // A folder that is already there is no error.
  fs::create_directories(file.parent_path(), ec);
  if (ec) {
    error = "cannot create " + file.parent_path().string() + " (" + ec.message() + ")";
    return false;
  }
  std::string text = "# flyover places: X Y HEADING HORIZON HEIGHT-ABOVE-GROUND (0: the horizon's eye)\nversion 1\n";
  text += "terrain " + Canonical(terrain).generic_string() + "\n";
  if (places.last) text += "last " + ViewLine(*places.last) + "\n";
  for (size_t n = 0; n < places.kept.size(); ++n) {
    if (places.kept[n]) text += "place " + std::to_string(n + 1) + " " + ViewLine(*places.kept[n]) + "\n";
  }
  return generator::WriteFileAtomically(file, text, error);
}

}  // namespace app
