// png_rows.cpp -- PNG output through libpng, its bytes handed to a sink.
#include "image/png_rows.h"

#include <png.h>
#include <zlib.h>

#include <bit>

namespace image {

struct PngRowWriter::State {
  Sink sink;
  int32_t width;
  int32_t height;
  PngPixels pixels;
  bool fast;
  png_structp png = nullptr;
  png_infop info = nullptr;
  bool failed = false;
};

namespace {

void WriteBytes(png_structp png, png_bytep bytes, png_size_t count) {
  auto* state = static_cast<PngRowWriter::Sink*>(png_get_io_ptr(png));
  if (!(*state)(bytes, count)) png_error(png, "cannot write");
}

void Flush(png_structp) {}

}  // namespace

PngRowWriter::PngRowWriter(Sink sink, int32_t width, int32_t height, PngPixels pixels, bool fast)
    : state_(new State{std::move(sink), width, height, pixels, fast}) {}

PngRowWriter::~PngRowWriter() {
  if (state_->png != nullptr) png_destroy_write_struct(&state_->png, &state_->info);
}

// libpng reports errors by longjmp, so nothing here that needs a destructor is created after setjmp.
bool PngRowWriter::Start() {
  State& s = *state_;
  s.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (s.png != nullptr) s.info = png_create_info_struct(s.png);
  if (s.info == nullptr) return !(s.failed = true);
  if (setjmp(png_jmpbuf(s.png))) return !(s.failed = true);
  png_set_write_fn(s.png, &s.sink, WriteBytes, Flush);
  const bool grey = s.pixels == PngPixels::kGrey16;
  png_set_IHDR(s.png, s.info, static_cast<png_uint_32>(s.width), static_cast<png_uint_32>(s.height), grey ? 16 : 8,
               grey ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (s.fast) {
    // One filter, no trial of the others, and zlib's quickest level: heights still shrink by
    // about half, several times faster than the defaults.
    png_set_filter(s.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(s.png, Z_BEST_SPEED);
  }
  png_write_info(s.png, s.info);
  // PNG stores 16-bit samples big-endian; the rows come in the machine's order.
  if (grey && std::endian::native == std::endian::little) png_set_swap(s.png);
  return true;
}

bool PngRowWriter::WriteRow(const void* row) {
  State& s = *state_;
  if (s.failed) return false;
  if (setjmp(png_jmpbuf(s.png))) return !(s.failed = true);
  png_write_row(s.png, static_cast<png_const_bytep>(row));
  return true;
}

bool PngRowWriter::Finish() {
  State& s = *state_;
  if (s.failed) return false;
  if (setjmp(png_jmpbuf(s.png))) return !(s.failed = true);
  png_write_end(s.png, nullptr);
  return true;
}

}  // namespace image
