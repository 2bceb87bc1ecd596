// colour_picture.cpp -- lending the picture the elevation's georeference, then resampling it.
#include "colour_picture.h"

#include <gdal_utils.h>
#include <ogr_spatialref.h>

#include "gdal_arguments.h"
#include "resample.h"

namespace importer {

// Fits colour pictures to the terrain's grid in three steps: Find settles once how they relate to
// the elevation, Open prepares a set of datasets, and Rows resamples a strip from them. Over
// elevation without georeference the picture is scaled by pixel counts; a picture that lacks one
// over georeferenced elevation borrows the elevation's; otherwise its own serves. Find must
// succeed first and needs at least one elevation dataset. Open and Rows only read the members it
// set, so threads with their own datasets can share one object.
bool ColourPicture::Find(const std::vector<std::filesystem::path>& operands, const std::vector<GDALDatasetH>& elevation,
                         std::string& error) {
  if (!sources_.Find(operands, error)) return false;
  std::vector<Dataset> own;
  if (!sources_.Open(own, error)) return false;
  GDALDatasetH picture = own.front().get();
  palette_ = GDALGetRasterColorTable(GDALGetRasterBand(picture, 1)) != nullptr;
  // Open expands the palette in a copy of the first dataset alone, and Rows then uses nothing but
  // that copy.
  if (palette_ && sources_.FileCount() > 1) {
    error = sources_.First() + ": a picture with a palette can only be given alone";
    return false;
  }
  if (!HasGeoreference(elevation.front())) {
    // A picture 4096 pixels wide over elevation 1024 wide gives a scaleX_ of 4.
    scaleX_ = static_cast<double>(GDALGetRasterXSize(picture)) / GDALGetRasterXSize(elevation.front());
    scaleY_ = static_cast<double>(GDALGetRasterYSize(picture)) / GDALGetRasterYSize(elevation.front());
  } else if (!sources_.Georeferenced()) {
    if (elevation.size() > 1) {
      error = sources_.First() +
              ": has no georeference, and the elevation data of several projections or "
              "resolutions leaves open what it covers";
      return false;
    }
    double gt[6];
    GDALGetGeoTransform(elevation.front(), gt);
    char* wkt = nullptr;
    OGRSpatialReference::FromHandle(GDALGetSpatialRef(elevation.front()))->exportToWkt(&wkt);
    // From here on, a non-empty lentWkt_ is the sign to Open and Rows that a georeference is lent.
    lentWkt_ = wkt != nullptr ? wkt : "";
    CPLFree(wkt);
    lentCorners_[0] = gt[0];
    lentCorners_[1] = gt[3];
    // With a west edge of 500000, pixels of 30 and 1000 columns, east is 530000. gt[5] is negative
    // when north is up, so south comes out below north.
    lentCorners_[2] = gt[0] + gt[1] * GDALGetRasterXSize(elevation.front());
    lentCorners_[3] = gt[3] + gt[5] * GDALGetRasterYSize(elevation.front());
  }
  return true;
}

// A virtual copy with the palette expanded to colours and the lent georeference, where either is
// needed.
bool ColourPicture::Open(std::vector<Dataset>& datasets, std::string& error) const {
  if (!sources_.Open(datasets, error)) return false;
  if (!palette_ && lentWkt_.empty()) return true;
  GdalArguments args;
  args.Add("-of").Add("VRT");
  if (palette_) args.Add("-expand").Add("rgb");
  if (!lentWkt_.empty()) {
    // -a_ullr expects the upper left corner and then the lower right, the order in which
    // lentCorners_ is stored.
    args.Add("-a_srs").Add(lentWkt_).Add("-a_ullr");
    for (double corner : lentCorners_) args.Add(corner);
  }
  GDALTranslateOptions* options = GDALTranslateOptionsNew(args.List(), nullptr);
  // Clears older messages, so that GdalReason below reports this translation's.
  CPLErrorReset();
  Dataset prepared(GDALTranslate("", datasets.front().get(), options, nullptr));
  GDALTranslateOptionsFree(options);
  if (!prepared) {
    error = sources_.First() + ": " + GdalReason("cannot prepare it for resampling");
    return false;
  }
  // The copy reads through the picture, which stays open behind it: first, so that it is closed
  // before the picture is.
  datasets.insert(datasets.begin(), std::move(prepared));
  return true;
}

bool ColourPicture::Rows(const std::vector<Dataset>& datasets, const TargetGrid& grid, int32_t first, int32_t count,
                         Colours& colours, std::string& error) const {
  std::vector<GDALDatasetH> inputs = Handles(datasets);
  // A prepared copy stands for the picture it was made from.
  if (palette_ || !lentWkt_.empty()) inputs = {inputs.front()};
  std::string reason;
  const Dataset onGrid = ResampleRows(inputs, grid, first, count, GDT_Byte, reason, scaleX_, scaleY_);
  const Colours bands = onGrid ? ReadByteBands(onGrid.get()) : Colours();
  // Catches both failures: a resampling that failed leaves `bands` empty as well. `reason` is
  // preferred, and GDAL's last message fills in when it is empty.
  if (bands.values.empty()) {
    error = sources_.First() + ": " + (reason.empty() ? GdalReason("cannot read it") : reason);
    return false;
  }
  colours = Colours(bands.width, bands.height, 3);
  // With three or more channels the first three are kept, so 10, 20, 30, 255 becomes 10, 20, 30.
  // With fewer, the first is repeated: a grey 90 becomes 90, 90, 90.
  for (std::size_t i = 0; i < colours.values.size() / 3; ++i) {
    const uint8_t* pixel = bands.values.data() + i * bands.channels;
    for (int c = 0; c < 3; ++c) colours.values[3 * i + c] = pixel[bands.channels >= 3 ? c : 0];
  }
  return true;
}

}  // namespace importer
