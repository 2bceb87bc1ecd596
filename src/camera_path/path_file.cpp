// path_file.cpp -- the path file read line by line, every fault named with its line; written with
// the shortest exact digits.
#include "camera_path/path_file.h"

#include <cerrno>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "camera_path/camera_pose.h"
#include "input/movement_controller.h"
#include "platform/utf8_path.h"

namespace camera_path {

namespace {

// ReadHeader compares these two words one by one, while FormatPath and the messages use
// kPathHeader, so the three must change together.
constexpr const char* kHeaderWord = "flyover-path";
constexpr const char* kVersion = "1";
constexpr std::size_t kFieldCount = 6;
constexpr const char* kFieldNames[kFieldCount] = {"time", "x", "y", "heading", "horizon", "height"};
constexpr double kMaxTime = 1e6;       // seconds: 11 days
constexpr double kMaxPosition = 1e6;   // map units; beyond that a float camera moves in steps
constexpr double kMaxHeading = 100.0;  // radians, about 16 turns either way

// Ranges of the fields after the time, in the order of kFieldNames.
struct Range {
  double low;
  double high;
};
// ReadKeyFrame indexes this table, kFieldNames and its own field pointers with the same number, so
// all three need the same order. Both bounds are themselves allowed.
constexpr Range kRanges[kFieldCount] = {{0.0, kMaxTime},
                                        {-kMaxPosition, kMaxPosition},
                                        {-kMaxPosition, kMaxPosition},
                                        {-kMaxHeading, kMaxHeading},
                                        {kLowestHorizon, kHighestHorizon},
                                        {input::kMinHeightAboveGround, input::kMaxHeightAboveGround}};
constexpr std::size_t kHeightField = 5;

std::string Number(double v) {
  char text[32];
  // Without a precision, to_chars writes the fewest digits that read back as the same double. The
  // longest such text is 24 characters, so the buffer cannot run out.
  const auto result = std::to_chars(text, text + sizeof text, v);
  return std::string(text, result.ptr);
}

// A range's bound, written out in full.
std::string Bound(double v) {
  char text[32];
  // The fixed format keeps a message readable: 1e6 comes out as 1000000, where Number would give
  // 1e+06.
  const auto result = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed);
  return std::string(text, result.ptr);
}

// Floats need their own overload: widened to double first, 0.1f would be written as
// 0.10000000149011612 instead of 0.1.
std::string Number(float v) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, v);
  return std::string(text, result.ptr);
}

// Bytes from 0x80 up pass, so UTF-8 text in a comment is no fault. The parameter is unsigned
// because a signed char would make those bytes negative and so less than 0x20.
bool IsControl(unsigned char c) { return (c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7F; }

// The words of a line up to its comment, split at spaces and tabs.
std::vector<std::string_view> Words(std::string_view line) {
  // Without a '#', find gives npos and substr keeps the whole line. The words are views into the
  // caller's text and last only as long as it does.
  line = line.substr(0, line.find('#'));
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (true) {
    // The carriage return counts as a separator, so lines ending in CR LF give the same words as
    // lines ending in LF.
    at = line.find_first_not_of(" \t\r", at);
    if (at == std::string_view::npos) return words;
    // The last word may have no separator after it; min then turns npos into the end of the line.
    const std::size_t end = std::min(line.find_first_of(" \t\r", at), line.size());
    words.push_back(line.substr(at, end - at));
    at = end;
  }
}

// A number of type T in the whole of `word`, finite; a leading '+' is allowed.
template <typename T>
bool ReadNumber(std::string_view word, T& value, std::string& why) {
  // from_chars itself does not accept a leading plus.
  if (word.starts_with('+')) word.remove_prefix(1);
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec == std::errc::result_out_of_range) {
    why = "is out of range";
    return false;
  }
  // Comparing `end` refuses a word with something left over, such as 12abc. The isfinite test is
  // needed because from_chars reads inf and nan as valid numbers.
  if (ec != std::errc() || end != word.data() + word.size() || word.empty() || !std::isfinite(value)) {
    why = "is not a number";
    return false;
  }
  return true;
}

// One key frame from its words; false with `why` saying what is wrong.
bool ReadKeyFrame(const std::vector<std::string_view>& words, KeyFrame& key, std::string& why) {
  if (words.size() != kFieldCount) {
    why = "expected 6 numbers (time x y heading horizon height), found " + std::to_string(words.size());
    return false;
  }
  // The time is a double and the rest are floats, so slot 0 stays null and both uses below choose
  // key.time for f == 0 before touching the table.
  float* const fields[kFieldCount] = {nullptr, &key.x, &key.y, &key.heading, &key.horizon, &key.height};
  for (std::size_t f = 0; f < kFieldCount; ++f) {
    std::string fault;
    const bool read = f == 0 ? ReadNumber(words[f], key.time, fault) : ReadNumber(words[f], *fields[f], fault);
    if (!read) {
      why = std::string(kFieldNames[f]) + " '" + std::string(words[f]) + "' " + fault;
      return false;
    }
    // Widening a float to double is exact, so the range test sees the very value that was stored.
    const double value = f == 0 ? key.time : double{*fields[f]};
    // Zero lies below the lowest height allowed, so it has to be let through before the range
    // test.
    if (f == kHeightField && value == 0.0) continue;  // the classic eye
    if (value < kRanges[f].low || value > kRanges[f].high) {
      why = std::string(kFieldNames[f]) + " " + std::string(words[f]) + " is outside " + Bound(kRanges[f].low) +
            " to " + Bound(kRanges[f].high) + (f == kHeightField ? " (or 0, the classic eye)" : "");
      return false;
    }
  }
  return true;
}

bool ReadHeader(const std::vector<std::string_view>& words, std::string& why) {
  // Since words are compared, not the raw line, extra spaces or a comment after the version do no
  // harm.
  if (words.size() == 2 && words[0] == kHeaderWord && words[1] == kVersion) return true;
  if (!words.empty() && words[0] == kHeaderWord) {
    why = "the format version must be " + std::string(kVersion) + ", found '" +
          (words.size() > 1 ? std::string(words[1]) : std::string()) + "'";
  } else {
    why = "not a camera path: the first line must be '" + std::string(kPathHeader) + "'";
  }
  return false;
}

}  // namespace

bool ParsePath(std::string_view text, const std::string& name, std::vector<KeyFrame>& keys, std::string& error) {
  keys.clear();
  bool headerSeen = false;
  std::size_t headerLine = 0;
  std::size_t lastKeyLine = 0;
  std::size_t lineNumber = 0;
  // Reads lineNumber by reference, so it must already hold the line to blame when this is called.
  // It also empties `keys`, so that a failed parse never hands back part of a path, and returns
  // false for the caller to pass on.
  const auto fail = [&](const std::string& why) {
    error = name + ":" + std::to_string(lineNumber) + ": " + why;
    keys.clear();
    return false;
  };
  // A binary file is told as such wherever its first control character lies, before its lines
  // are read as words.
  const auto control = std::find_if(text.begin(), text.end(), [](char c) { return IsControl(static_cast<unsigned char>(c)); });
  if (control != text.end()) {
    const std::string_view before = text.substr(0, static_cast<std::size_t>(control - text.begin()));
    lineNumber = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart = before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
    char code[8];
    std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned char>(*control));
    return fail("not a text file: byte " + std::string(code) + " in column " + std::to_string(before.size() - lineStart + 1));
  }
  // The loop stops once `at` reaches the end, so a final newline does not count as one more, empty
  // line.
  for (std::size_t at = 0; at < text.size();) {
    ++lineNumber;
    const std::size_t newline = text.find('\n', at);
    const std::string_view line = text.substr(at, newline == std::string_view::npos ? std::string_view::npos : newline - at);
    at = newline == std::string_view::npos ? text.size() : newline + 1;

    // Measured before the comment is cut off, so a long comment counts too, as does a carriage
    // return.
    if (line.size() > kMaxLineLength) {
      return fail("the line is longer than " + std::to_string(kMaxLineLength) + " characters");
    }
    const std::vector<std::string_view> words = Words(line);
    // Comes before the header check, so blank lines and comments may also stand above the header.
    if (words.empty()) continue;
    std::string why;
    if (!headerSeen) {
      if (!ReadHeader(words, why)) return fail(why);
      headerSeen = true;
      headerLine = lineNumber;
      continue;
    }
    KeyFrame key;
    if (!ReadKeyFrame(words, key, why)) return fail(why);
    // Equal times are refused as well as earlier ones, which keeps every interval between key
    // frames above zero.
    if (!keys.empty() && !(key.time > keys.back().time)) {
      return fail("time " + std::string(words[0]) + " is not after the time " + Number(keys.back().time) +
                  " of line " + std::to_string(lastKeyLine));
    }
    keys.push_back(key);
    lastKeyLine = lineNumber;
  }
  if (!headerSeen) {
    lineNumber = 1;
    return fail("not a camera path: the first line must be '" + std::string(kPathHeader) + "'");
  }
  if (keys.empty()) {
    lineNumber = headerLine;
    return fail("the path has no key frame after its header");
  }
  return true;
}

bool ReadPathFile(const std::filesystem::path& file, std::vector<KeyFrame>& keys, std::string& error) {
  const std::string name = platform::Utf8Of(file);
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(file, ec);
  if (ec || !std::filesystem::exists(status)) {
    // The fixed words serve when status finds nothing there but sets no error code.
    error = name + ": cannot be read: " + (ec ? ec.message() : "no such file");
    return false;
  }
  if (!std::filesystem::is_regular_file(status)) {
    error = name + ": cannot be read: it is not a regular file";  // a FIFO would wait for a writer
    return false;
  }
  // Checked before reading, so an oversized file is never loaded into memory. If the size cannot
  // be told, the read goes ahead.
  const std::uintmax_t bytes = std::filesystem::file_size(file, ec);
  if (!ec && bytes > kMaxFileBytes) {
    error = name + ": " + std::to_string(bytes) + " bytes is larger than a camera path may be (" +
            std::to_string(kMaxFileBytes) + ")";
    return false;
  }
  // Binary mode stops the library from translating line ends, so ParsePath sees the bytes as they
  // are stored.
  std::ifstream in(file, std::ios::binary);
  std::string text;
  if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!in) {
    error = name + ": cannot be read: " + std::strerror(errno);
    return false;
  }
  return ParsePath(text, name, keys, error);
}

// Neither ranges nor the order of times are checked here: keys that break those rules still become
// text, which ParsePath then refuses. The line of column names starts with '#', so reading skips
// it.
std::string FormatPath(const std::vector<KeyFrame>& keys) {
  std::string text = std::string(kPathHeader) + "\n# time x y heading horizon height\n";
  for (const KeyFrame& k : keys) {
    text += Number(k.time) + " " + Number(k.x) + " " + Number(k.y) + " " + Number(k.heading) + " " +
            Number(k.horizon) + " " + Number(k.height) + "\n";
  }
  return text;
}

}  // namespace camera_path
