// georeference.cpp -- the side file's lines, each checked: one keyword and its values a line, the
// lattice points last, in their places.
#include "georeference/georeference.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string_view>

namespace georeference {
namespace {

// Bounds the memory one lattice line can ask for: n = 4096 means 4097 * 4097 = 16,785,409 points
// of two doubles each, about 268 MB, reserved before a single point is read. It also keeps n + 1
// far from overflowing an int32_t.
constexpr int32_t kMaxLattice = 4096;

// The words of a line, its comment cut off.
std::vector<std::string_view> Words(std::string_view line) {
  // With no '#', find returns npos and substr keeps the whole line. The words are views into the
  // caller's text, so they hold only until that line is changed.
  line = line.substr(0, line.find('#'));
  std::vector<std::string_view> words;
  size_t at = 0;
  while (at < line.size()) {
    // '\r' counts as a blank, so a line ending in CR LF leaves nothing stuck to its last word.
    const size_t start = line.find_first_not_of(" \t\r", at);
    if (start == std::string_view::npos) break;
    const size_t end = line.find_first_of(" \t\r", start);
    words.push_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    at = end == std::string_view::npos ? line.size() : end;
  }
  return words;
}

// In the C locale whatever the program's: from_chars knows no other.
bool Number(std::string_view word, double& value) {
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  // from_chars stops at the first character it cannot use, so the test on `end` is what refuses
  // "12abc". It accepts "inf" and "nan", hence isfinite.
  return ec == std::errc() && end == word.data() + word.size() && std::isfinite(value);
}

bool Whole(std::string_view word, int32_t& value) {
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  return ec == std::errc() && end == word.data() + word.size();
}

// Checks the file one line at a time and fills `geo`, which must outlive it and start out
// default-constructed: a width or lattice of 0 stands for a line not yet read. Take needs at least
// one word and stops being usable after a failure; Complete comes once, after the last line.
class Reader {
 public:
  explicit Reader(Georeference& geo) : geo_(geo) {}

  // One line's words; false with `error` saying what is wrong with it.
  bool Take(const std::vector<std::string_view>& w, std::string& error) {
    const std::string_view key = w[0];
    // Only point may repeat. The key is recorded before its values are checked, which does no harm
    // because the first failure ends the parse.
    if (key != "point" && !seen_.insert(std::string(key)).second) return Fail("a second " + std::string(key), error);
    if (key != "version" && !versioned_) return Fail("the first line must be the version", error);
    if (key == "version") {
      int32_t version = 0;
      if (w.size() != 2 || !Whole(w[1], version)) return Fail("version wants one whole number", error);
      if (version != 1) return Fail("version " + std::to_string(version) + ", this viewer reads version 1", error);
      versioned_ = true;
      return true;
    }
    if (key == "crs") {
      if (w.size() < 2) return Fail("crs wants the projection's name", error);
      // The words are views into one line, so the span from the start of the first to the end of
      // the last keeps the spacing between them: "crs A  B" gives "A  B".
      geo_.crs = std::string(w[1].data(), w.back().data() + w.back().size() - w[1].data());
      return true;
    }
    if (key == "size") {
      if (w.size() != 3 || !Whole(w[1], geo_.width) || !Whole(w[2], geo_.height) || geo_.width <= 0 ||
          geo_.height <= 0) {
        return Fail("size wants two whole numbers above 0", error);
      }
      return true;
    }
    if (key == "cell-metres" || key == "height-metres") {
      double& value = key == "cell-metres" ? geo_.cellMetres : geo_.heightMetres;
      if (w.size() != 2 || !Number(w[1], value) || value <= 0.0) {
        return Fail(std::string(key) + " wants one number above 0", error);
      }
      return true;
    }
    if (key == "height-zero-metres" || key == "sea-level-metres") {
      double& value = key == "height-zero-metres" ? geo_.heightZeroMetres : geo_.seaLevelMetres;
      if (w.size() != 2 || !Number(w[1], value)) return Fail(std::string(key) + " wants one number", error);
      return true;
    }
    if (key == "lattice") {
      // TakePoint works out each place from the size, and itself refuses points before the
      // lattice, so the order size, lattice, points is forced.
      if (geo_.width == 0) return Fail("lattice before size", error);
      if (w.size() != 2 || !Whole(w[1], geo_.lattice) || geo_.lattice < 1 || geo_.lattice > kMaxLattice) {
        return Fail("lattice wants a whole number from 1 to " + std::to_string(kMaxLattice), error);
      }
      geo_.points.reserve(static_cast<size_t>(geo_.lattice + 1) * static_cast<size_t>(geo_.lattice + 1));
      return true;
    }
    if (key == "point") return TakePoint(w, error);
    return Fail("unknown keyword " + std::string(key), error);
  }

  // After the last line: everything there.
  bool Complete(std::string& error) {
    // point is not in this list, since the count below covers it; the lattice is at least 1 by
    // then, so at least four points are wanted.
    for (const char* key : {"version", "size", "cell-metres", "height-metres", "height-zero-metres",
                            "sea-level-metres", "lattice"}) {
      if (seen_.count(key) == 0) {
        error = "no " + std::string(key) + " line";
        return false;
      }
    }
    const size_t expected = static_cast<size_t>(geo_.lattice + 1) * static_cast<size_t>(geo_.lattice + 1);
    if (geo_.points.size() != expected) {
      error = std::to_string(geo_.points.size()) + " point lines, the lattice wants " + std::to_string(expected);
      return false;
    }
    return true;
  }

 private:
  static bool Fail(const std::string& what, std::string& error) {
    error = what;
    return false;
  }

  // The k-th point lies at x = i * width / n, y = j * height / n, k = j * (n + 1) + i.
  bool TakePoint(const std::vector<std::string_view>& w, std::string& error) {
    const int32_t n = geo_.lattice;
    if (n == 0) return Fail("point before lattice", error);
    // The number of points stored so far is the index of this one, so the order of the lines alone
    // decides where a point belongs.
    const size_t k = geo_.points.size();
    if (k == static_cast<size_t>(n + 1) * static_cast<size_t>(n + 1)) return Fail("more points than the lattice has", error);
    double x = 0.0;
    double y = 0.0;
    LatLon p;
    if (w.size() != 5 || !Number(w[1], x) || !Number(w[2], y) || !Number(w[3], p.latitude) ||
        !Number(w[4], p.longitude)) {
      return Fail("point wants four numbers: x, y, latitude, longitude", error);
    }
    // For n = 2 on a 1000 by 600 map, k = 5 gives i = 2 and j = 1, so the point must lie at x =
    // 1000, y = 300, within 0.001. Only the latitude and longitude are stored and later lookups go
    // by index, so a line out of place would bend the map unnoticed.
    const double i = static_cast<double>(k % static_cast<size_t>(n + 1));
    const double j = static_cast<double>(k / static_cast<size_t>(n + 1));
    const double wantX = i * geo_.width / n;
    const double wantY = j * geo_.height / n;
    const double tolerance = 1e-6 * std::max(geo_.width, geo_.height);
    if (std::fabs(x - wantX) > tolerance || std::fabs(y - wantY) > tolerance) {
      std::ostringstream where;
      where << "point " << k + 1 << " lies at " << x << " " << y << ", the lattice puts it at " << wantX << " "
            << wantY;
      return Fail(where.str(), error);
    }
    if (std::fabs(p.latitude) > 90.0 || std::fabs(p.longitude) > 180.0) {
      return Fail("a latitude beyond 90 or a longitude beyond 180 degrees", error);
    }
    geo_.points.push_back(p);
    return true;
  }

  Georeference& geo_;
  std::set<std::string> seen_;
  bool versioned_ = false;
};

}  // namespace

bool ParseGeoreference(std::istream& in, Georeference& geo, std::string& error) {
  // Clears what an earlier read left, which the Reader's tests for 0 rely on. After a failure
  // `geo` holds whatever was read up to the faulty line.
  geo = Georeference{};
  Reader reader(geo);
  std::string line;
  // Blank and comment lines are counted too, so the number in an error matches the one an editor
  // shows.
  for (int number = 1; std::getline(in, line); ++number) {
    const std::vector<std::string_view> words = Words(line);
    if (words.empty()) continue;
    if (!reader.Take(words, error)) {
      error = "line " + std::to_string(number) + ": " + error;
      return false;
    }
  }
  return reader.Complete(error);
}

ReadOutcome ReadGeoreference(const std::filesystem::path& folder, Georeference& geo, std::string& error) {
  const std::filesystem::path path = folder / kFileName;
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  // A failed status query counts as absent as well, with `error` and `geo` untouched. Links are
  // followed, so one that leads nowhere is absent too.
  if (ec || !std::filesystem::exists(status)) return ReadOutcome::kAbsent;
  if (!std::filesystem::is_regular_file(status)) {
    error = path.string() + ": cannot be read: it is not a regular file";  // a FIFO would wait for a writer
    return ReadOutcome::kRejected;
  }
  std::ifstream in(path);
  if (!in) {
    error = path.string() + ": cannot be read";
    return ReadOutcome::kRejected;
  }
  std::string fault;
  if (!ParseGeoreference(in, geo, fault)) {
    error = path.string() + ": " + fault;
    return ReadOutcome::kRejected;
  }
  return ReadOutcome::kRead;
}

}  // namespace georeference
