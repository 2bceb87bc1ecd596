// true_scale_test.cpp -- the 16-bit map keeps the data's fine steps and its true vertical scale:
// a smooth ramp keeps far more than 256 heights, a cone its slope, and its georeference folds
// where --wrap mirror folds the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "import_fixture.h"
#include "synthetic_sources.h"

namespace importer_test {
namespace {

// UTM zone 32N, 25 m points, around 7.7 E 46 N.
constexpr int kUtm32 = 32632;
constexpr double kCell = 25.0;

importer::ImportOptions Options(const std::filesystem::path& file, int32_t width, int32_t height, bool sixteenBits) {
  importer::ImportOptions options;
  options.elevation = {file};
  options.width = width;
  options.height = height;
  options.wrap = importer::WrapMode::kNone;
  options.sixteenBits = sixteenBits;
  return options;
}

TEST(TrueScale, ASmoothRampKeepsItsFineStepsInSixteenBits) {
  TempDir dir;
  // 100 m rising to 2600 m over 25 km eastward.
  const double gt[6] = {400000.0, kCell, 0.0, 5100000.0, 0.0, -kCell};
  const std::filesystem::path ramp = WriteProjectedTiff(dir.Path(), "ramp.tif", 1000, 160, gt, kUtm32,
                                                        [](double x, double) { return 100.0 + (x - 400000.0) / 10.0; });
  for (bool sixteenBits : {true, false}) {
    SCOPED_TRACE(sixteenBits ? "16 bits" : "8 bits");
    const Imported map = ImportAndLoad(Options(ramp, 1024, 256, sixteenBits));
    ASSERT_TRUE(map.ok) << map.error;
    std::set<int> levels;
    for (int32_t x = 0; x < map.images.width; ++x) {
      levels.insert(map.Height(x, 100));
      if (x > 0) {
        ASSERT_LE(map.Height(x - 1, 100), map.Height(x, 100)) << x;
      }
    }
    if (sixteenBits) {
      EXPECT_GT(levels.size(), 1000u);
    } else {
      EXPECT_LE(levels.size(), 256u);
    }
  }
}

// A cone 2000 m high on a 5000 m radius: at true scale its sides rise 0.4 height units per map
// unit whatever the map step, as the ratio of its height to its radius says (within 2 %).
TEST(TrueScale, AConeKeepsTheRatioOfItsHeightToItsRadius) {
  TempDir dir;
  constexpr double kCentreX = 406000.0;
  constexpr double kCentreY = 5094000.0;
  constexpr double kRadius = 5000.0;
  constexpr double kHeight = 2000.0;
  const double gt[6] = {400000.0, kCell, 0.0, 5100000.0, 0.0, -kCell};
  const std::filesystem::path cone =
      WriteProjectedTiff(dir.Path(), "cone.tif", 480, 480, gt, kUtm32, [&](double x, double y) {
        return 300.0 + kHeight * std::max(0.0, 1.0 - std::hypot(x - kCentreX, y - kCentreY) / kRadius);
      });
  for (int32_t side : {512, 256}) {
    SCOPED_TRACE(std::to_string(side) + " a side");
    const Imported map = ImportAndLoad(Options(cone, side, side, true));
    ASSERT_TRUE(map.ok) << map.error;
    EXPECT_TRUE(map.summary.trueScale);
    // The apex, and the slope along its row from a quarter to three quarters of the radius out.
    int32_t apexX = 0;
    int32_t apexY = 0;
    for (int32_t y = 0; y < side; ++y) {
      for (int32_t x = 0; x < side; ++x) {
        if (map.Height(x, y) > map.Height(apexX, apexY)) {
          apexX = x;
          apexY = y;
        }
      }
    }
    const double radius = kRadius / map.summary.grid.cell;  // in map units
    const auto units = [&](double x) {
      const int32_t x0 = static_cast<int32_t>(std::floor(x));
      const double t = x - x0;
      return ((1.0 - t) * map.Height(x0, apexY) + t * map.Height(x0 + 1, apexY)) / 32.0;
    };
    for (double side : {-1.0, 1.0}) {
      const double near = apexX + 0.5 + side * 0.25 * radius - 0.5;
      const double far = apexX + 0.5 + side * 0.75 * radius - 0.5;
      const double slope = (units(near) - units(far)) / (0.5 * radius);
      EXPECT_NEAR(slope / (kHeight / kRadius), 1.0, 0.02) << (side < 0 ? "west" : "east");
    }
  }
}

// The georeference of a mirrored map: a point and its mirror images lie at the same place.
TEST(TrueScale, TheGeoreferenceOfAMirroredMapFoldsWithIt) {
  TempDir dir;
  importer::ImportOptions options = Options(WriteTile(dir.Path(), 46, 7, 1201, "hgt"), 512, 512, true);
  options.wrap = importer::WrapMode::kMirror;
  const Imported map = ImportAndLoad(options);
  ASSERT_TRUE(map.ok) << map.error;
  // The lattice's points in the file's order: map row by map row, x ascending.
  std::istringstream lines(map.stored);
  std::vector<std::pair<double, double>> places;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string word;
    double x = 0.0, y = 0.0, lat = 0.0, lon = 0.0;
    if (fields >> word && word == "point" && fields >> x >> y >> lat >> lon) places.emplace_back(lat, lon);
  }
  const int n = static_cast<int>(std::lround(std::sqrt(static_cast<double>(places.size())))) - 1;
  ASSERT_EQ(places.size(), static_cast<std::size_t>((n + 1) * (n + 1)));
  ASSERT_EQ(n % 2, 0);
  const auto at = [&](int i, int j) { return places[static_cast<std::size_t>(j) * (n + 1) + i]; };
  for (int j = 0; j <= n; ++j) {
    for (int i = 0; i <= n; ++i) {
      for (const auto& [mi, mj] : {std::pair{n - i, j}, std::pair{i, n - j}, std::pair{n - i, n - j}}) {
        EXPECT_NEAR(at(mi, mj).first, at(i, j).first, 1e-9) << i << "," << j;
        EXPECT_NEAR(at(mi, mj).second, at(i, j).second, 1e-9) << i << "," << j;
      }
    }
  }
  // The fold runs through the middle: the map's bottom row is the north edge of the ground read,
  // its middle row the south edge, some 0.7 degrees further south.
  EXPECT_GT(at(0, 0).first, at(0, n / 2).first + 0.5);
}

}  // namespace
}  // namespace importer_test
