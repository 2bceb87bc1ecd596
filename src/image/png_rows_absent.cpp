// png_rows_absent.cpp -- the PNG writer of a build without libpng: Debian has none for mingw.
#include "image/png_rows.h"

namespace image {

const bool kCanWritePng = false;

struct PngRowWriter::State {};

PngRowWriter::PngRowWriter(Sink, int32_t, int32_t, PngPixels, bool) {}
PngRowWriter::~PngRowWriter() = default;
bool PngRowWriter::Start() { return false; }
bool PngRowWriter::WriteRow(const void*) { return false; }
bool PngRowWriter::Finish() { return false; }

}  // namespace image
