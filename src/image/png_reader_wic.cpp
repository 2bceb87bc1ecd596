// png_reader_wic.cpp -- PNG input through the Windows Imaging Component, fed from a ReadOnlyFile
// through a read-only stream of its own. Each row is copied out of the decoder's frame as it is
// asked for; the component may hold the decoded picture whole (wine's does) rather than decode
// row by row, so a large map needs its memory once more while it loads.
#include "image/png_reader.h"

#include <algorithm>
#include <cstdio>

#include "image/imaging_factory_wic.h"
#include "image/stream_base_wic.h"
#include "platform/read_only_file.h"

namespace image {

namespace {

// The parts of IStream a decoder reads with: Read, Seek and Stat, over the file's bytes.
class FileStream final : public StreamBase {
 public:
  explicit FileStream(const platform::ReadOnlyFile& file) : file_(file) {}

  bool CutShort() const { return cutShort_; }

  HRESULT STDMETHODCALLTYPE Read(void* buffer, ULONG count, ULONG* read) override {
    const std::size_t got = file_.ReadAt(position_, buffer, count);
    position_ += got;
    cutShort_ = cutShort_ || got < count;
    if (read != nullptr) *read = static_cast<ULONG>(got);
    return got == count ? S_OK : S_FALSE;
  }

  HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* now) override {
    const int64_t base = origin == STREAM_SEEK_SET   ? 0
                         : origin == STREAM_SEEK_CUR ? static_cast<int64_t>(position_)
                                                     : static_cast<int64_t>(file_.Size());
    const int64_t target = base + move.QuadPart;
    if (origin > STREAM_SEEK_END || target < 0) return STG_E_INVALIDFUNCTION;
    position_ = static_cast<uint64_t>(target);
    if (now != nullptr) now->QuadPart = position_;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Stat(STATSTG* about, DWORD /*flags*/) override {
    Describe(about, file_.Size(), STGM_READ);
    return S_OK;
  }

 private:
  const platform::ReadOnlyFile& file_;
  uint64_t position_ = 0;
  bool cutShort_ = false;
};

// The decoder's own form of the map's pixels, and whether red and blue are to be turned round
// (its 16-bit RGB comes red first; the map's rows come blue first, as TGA files have them).
bool FormatOf(const PngHeader& header, WICPixelFormatGUID& format, bool& swapRedBlue) {
  swapRedBlue = false;
  if (header.colourType == kPngGrey) {
    format = header.bitDepth == 16 ? GUID_WICPixelFormat16bppGray : GUID_WICPixelFormat8bppGray;
  } else if (header.colourType == kPngRgb) {
    swapRedBlue = header.bitDepth == 16;
    format = header.bitDepth == 16 ? GUID_WICPixelFormat48bppRGB : GUID_WICPixelFormat24bppBGR;
  } else {
    return false;
  }
  return header.bitDepth == 8 || header.bitDepth == 16;
}

std::string Damaged(HRESULT result) {
  char text[64];
  std::snprintf(text, sizeof text, "damaged (imaging component error 0x%08lX)", static_cast<unsigned long>(result));
  return text;
}

}  // namespace

struct PngRowReader::Decoder {
  FileStream* stream = nullptr;  // owned through its references
  ComPtr<IWICBitmapDecoder> decoder;
  ComPtr<IWICBitmapFrameDecode> frame;
  UINT width = 0;
  UINT rowBytes = 0;
  UINT nextRow = 0;
  bool swapRedBlue = false;

  ~Decoder() {
    const ComScope com;
    frame.Reset();
    decoder.Reset();
    if (stream != nullptr) stream->Release();
  }

  std::string Problem(HRESULT result) const { return stream->CutShort() ? "cut short" : Damaged(result); }
};

PngRowReader::PngRowReader() = default;
PngRowReader::~PngRowReader() = default;

bool PngRowReader::Open(const platform::ReadOnlyFile& file, const PngHeader& header, std::string& problem) {
  const ComScope com;
  decoder_ = std::make_unique<Decoder>();
  interlaced_ = header.interlaced;
  Decoder& d = *decoder_;
  d.stream = new FileStream(file);
  WICPixelFormatGUID wanted{};
  if (!FormatOf(header, wanted, d.swapRedBlue)) {
    problem = "colour type " + PngColourTypeName(header.colourType) + " at " + std::to_string(header.bitDepth) +
              " bits, which this build does not decode";
    return false;
  }
  const ComPtr<IWICImagingFactory> factory = ImagingFactory();
  if (factory == nullptr) {
    problem = "the Windows Imaging Component cannot be reached to decode it";
    return false;
  }
  HRESULT result = factory->CreateDecoder(GUID_ContainerFormatPng, nullptr, &d.decoder);
  if (SUCCEEDED(result)) result = d.decoder->Initialize(d.stream, WICDecodeMetadataCacheOnDemand);
  if (SUCCEEDED(result)) result = d.decoder->GetFrame(0, &d.frame);
  WICPixelFormatGUID format{};
  if (SUCCEEDED(result)) result = d.frame->GetPixelFormat(&format);
  if (FAILED(result)) {
    problem = d.Problem(result);
    return false;
  }
  if (!IsEqualGUID(format, wanted)) {
    problem = "damaged (its pixels decode to another form than its header declares)";
    return false;
  }
  d.width = header.width;
  d.rowBytes = header.width * static_cast<UINT>((header.colourType == kPngRgb ? 3 : 1) * header.bitDepth / 8);
  return true;
}

bool PngRowReader::ReadRow(void* row, std::string& problem) {
  if (interlaced_) {
    problem = "interlaced, which is read whole, not row by row";
    return false;
  }
  const ComScope com;
  Decoder& d = *decoder_;
  const WICRect line{0, static_cast<INT>(d.nextRow), static_cast<INT>(d.width), 1};
  const HRESULT result = d.frame->CopyPixels(&line, d.rowBytes, d.rowBytes, static_cast<BYTE*>(row));
  if (FAILED(result)) {
    problem = d.Problem(result);
    return false;
  }
  ++d.nextRow;
  if (d.swapRedBlue) {
    auto* words = static_cast<uint16_t*>(row);
    for (UINT x = 0; x < d.width; ++x) std::swap(words[3 * x], words[3 * x + 2]);
  }
  return true;
}

// The component has checked what follows the pixels by the time it gives the last row.
bool PngRowReader::Finish(std::string& /*problem*/) { return true; }

}  // namespace image
