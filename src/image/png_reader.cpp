// png_reader.cpp -- PNG input through libpng, fed from a ReadOnlyFile through a buffer of its own.
#include "image/png_reader.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/read_only_file.h"

namespace image {

namespace {

constexpr std::size_t kSignatureBytes = 8;
constexpr std::size_t kInputBufferBytes = std::size_t{1} << 16;

}  // namespace

// libpng reports errors by longjmp: every frame it may jump over (the calls below and the
// callbacks) holds only trivially destructible locals.
struct PngRowReader::Decoder {
  const platform::ReadOnlyFile* file = nullptr;
  uint64_t offset = 0;  // of the next byte to read into the buffer
  std::size_t have = 0;
  std::size_t used = 0;
  bool cutShort = false;
  char message[160] = {};
  png_structp png = nullptr;
  png_infop info = nullptr;
  unsigned char buffer[kInputBufferBytes];

  ~Decoder() { png_destroy_read_struct(&png, &info, nullptr); }

  std::string Problem() const { return cutShort ? "cut short" : std::string("damaged (") + message + ")"; }
};

namespace {

void ReadInput(png_structp png, png_bytep out, png_size_t count) {
  auto* d = static_cast<PngRowReader::Decoder*>(png_get_io_ptr(png));
  while (count > 0) {
    if (d->used == d->have) {
      d->have = d->file->ReadAt(d->offset, d->buffer, sizeof d->buffer);
      d->offset += d->have;
      d->used = 0;
      if (d->have == 0) {
        d->cutShort = true;
        png_error(png, "cut short");
      }
    }
    const std::size_t n = std::min<std::size_t>(count, d->have - d->used);
    std::memcpy(out, d->buffer + d->used, n);
    d->used += n;
    out += n;
    count -= n;
  }
}

void OnError(png_structp png, png_const_charp message) {
  auto* d = static_cast<PngRowReader::Decoder*>(png_get_error_ptr(png));
  std::snprintf(d->message, sizeof d->message, "%s", message);
  png_longjmp(png, 1);
}

// Warnings concern chunks the map does not use (colour profiles, text, a benign excess of data).
void OnWarning(png_structp, png_const_charp) {}

// png_read_info behind its setjmp: a function of its own, so that no C++ object lives in the
// frame the error returns to.
bool ReadInfo(PngRowReader::Decoder& d) {
  if (setjmp(png_jmpbuf(d.png))) return false;
  png_set_sig_bytes(d.png, static_cast<int>(kSignatureBytes));
  // The map's own rules judge the size, with messages of their own, so libpng takes any size
  // PNG allows.
  png_set_user_limits(d.png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
  // Mutated data would rarely get past the checksums; the fuzzer goes on to what lies behind them.
  png_set_crc_action(d.png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
  png_set_option(d.png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
  png_read_info(d.png, d.info);
  png_set_swap(d.png);  // 16-bit channels in native order (this is a little-endian build)
  png_set_bgr(d.png);   // colours in the order of the map's TGA files
  png_read_update_info(d.png, d.info);
  return true;
}

bool ReadOneRow(PngRowReader::Decoder& d, void* row) {
  if (setjmp(png_jmpbuf(d.png))) return false;
  png_read_row(d.png, static_cast<png_bytep>(row), nullptr);
  return true;
}

bool ReadEnd(PngRowReader::Decoder& d) {
  if (setjmp(png_jmpbuf(d.png))) return false;
  png_read_end(d.png, nullptr);
  return true;
}

}  // namespace

PngRowReader::PngRowReader() = default;
PngRowReader::~PngRowReader() = default;

bool PngRowReader::Open(const platform::ReadOnlyFile& file, const PngHeader& header, std::string& problem) {
  decoder_ = std::make_unique<Decoder>();
  interlaced_ = header.interlaced;
  Decoder& d = *decoder_;
  d.file = &file;
  d.offset = kSignatureBytes;
  d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &d, OnError, OnWarning);
  if (d.png != nullptr) d.info = png_create_info_struct(d.png);
  if (d.info == nullptr) {
    problem = "not enough memory to decode it";
    return false;
  }
  png_set_read_fn(d.png, &d, ReadInput);
  if (!ReadInfo(d)) {
    problem = d.Problem();
    return false;
  }
  return true;
}

bool PngRowReader::ReadRow(void* row, std::string& problem) {
  if (interlaced_) {
    problem = "interlaced, which is read whole, not row by row";
    return false;
  }
  if (!ReadOneRow(*decoder_, row)) {
    problem = decoder_->Problem();
    return false;
  }
  return true;
}

bool PngRowReader::Finish(std::string& problem) {
  if (!ReadEnd(*decoder_)) {
    problem = decoder_->Problem();
    return false;
  }
  return true;
}

}  // namespace image
