// png_rows_wic.cpp -- PNG output through the Windows Imaging Component, which every Windows has:
// its PNG encoder takes the rows one after another and writes the file as it goes, into a stream
// whose bytes go to the sink.
#include "image/png_rows.h"

#include <utility>
#include <vector>

#include "image/imaging_factory_wic.h"
#include "image/stream_base_wic.h"

namespace image {

namespace {

// Write, and the position for Seek and Stat: an encoder writes a PNG from its start to its end.
class SinkStream final : public StreamBase {
 public:
  explicit SinkStream(PngRowWriter::Sink& sink) : sink_(sink) {}

  bool Failed() const { return failed_; }

  HRESULT STDMETHODCALLTYPE Write(const void* bytes, ULONG count, ULONG* written) override {
    failed_ = failed_ || !sink_(static_cast<const uint8_t*>(bytes), count);
    if (written != nullptr) *written = failed_ ? 0 : count;
    if (!failed_) position_ += count;
    return failed_ ? STG_E_WRITEFAULT : S_OK;
  }

  HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* now) override {
    // Asking where it is, or going where it is, and nothing else: the bytes have gone on.
    const int64_t target = origin == STREAM_SEEK_CUR ? static_cast<int64_t>(position_) + move.QuadPart
                                                     : move.QuadPart;
    if (origin == STREAM_SEEK_END || target != static_cast<int64_t>(position_)) return STG_E_INVALIDFUNCTION;
    if (now != nullptr) now->QuadPart = position_;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Stat(STATSTG* about, DWORD /*flags*/) override {
    Describe(about, position_, STGM_WRITE);
    return S_OK;
  }

 private:
  PngRowWriter::Sink& sink_;
  uint64_t position_ = 0;
  bool failed_ = false;
};

// Whether the encoder takes 16-bit samples in the machine's order, as Windows' does, or in the
// file's (wine's 8.0 writes them as given, while its decoder hands them back in the machine's):
// one sample of 0x0102 encoded and decoded again tells.
bool EncoderTakesMachineOrder() {
  static const bool machineOrder = [] {
    const ComScope com;
    const ComPtr<IWICImagingFactory> factory = ImagingFactory();
    ComPtr<IStream> memory;
    ComPtr<IWICBitmapEncoder> encoder;
    ComPtr<IWICBitmapFrameEncode> frame;
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> decoded;
    WICPixelFormatGUID format = GUID_WICPixelFormat16bppGray;
    uint16_t sample = 0x0102;
    const LARGE_INTEGER start{};
    const bool roundTrip =
        factory != nullptr && SUCCEEDED(CreateStreamOnHGlobal(nullptr, TRUE, &memory)) &&
        SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) &&
        SUCCEEDED(encoder->Initialize(memory.Get(), WICBitmapEncoderNoCache)) &&
        SUCCEEDED(encoder->CreateNewFrame(&frame, nullptr)) && SUCCEEDED(frame->Initialize(nullptr)) &&
        SUCCEEDED(frame->SetSize(1, 1)) && SUCCEEDED(frame->SetPixelFormat(&format)) &&
        SUCCEEDED(frame->WritePixels(1, 2, 2, reinterpret_cast<BYTE*>(&sample))) && SUCCEEDED(frame->Commit()) &&
        SUCCEEDED(encoder->Commit()) && SUCCEEDED(memory->Seek(start, STREAM_SEEK_SET, nullptr)) &&
        SUCCEEDED(factory->CreateDecoderFromStream(memory.Get(), nullptr, WICDecodeMetadataCacheOnDemand, &decoder)) &&
        SUCCEEDED(decoder->GetFrame(0, &decoded)) &&
        SUCCEEDED(decoded->CopyPixels(nullptr, 2, 2, reinterpret_cast<BYTE*>(&sample)));
    return !roundTrip || sample == 0x0102;
  }();
  return machineOrder;
}

}  // namespace

struct PngRowWriter::State {
  State(Sink givenSink, int32_t givenWidth, int32_t givenHeight, PngPixels givenPixels, bool givenFast)
      : sink(std::move(givenSink)), width(givenWidth), height(givenHeight), pixels(givenPixels), fast(givenFast) {}

  Sink sink;
  int32_t width;
  int32_t height;
  PngPixels pixels;
  bool fast;
  SinkStream* stream = nullptr;  // owned through its references
  ComPtr<IWICBitmapEncoder> encoder;
  ComPtr<IWICBitmapFrameEncode> frame;
  std::vector<uint8_t> bgr;  // a row of RGB turned to the encoder's blue, green, red
  std::vector<uint16_t> swapped;  // a row of 16-bit samples in the order the encoder takes
  bool failed = false;

  ~State() {
    const ComScope com;
    frame.Reset();
    encoder.Reset();
    if (stream != nullptr) stream->Release();
  }

  // False from the first failure on, of the encoder or of the sink.
  bool Succeeded(HRESULT result) {
    failed = failed || FAILED(result) || stream->Failed();
    return !failed;
  }
};

PngRowWriter::PngRowWriter(Sink sink, int32_t width, int32_t height, PngPixels pixels, bool fast)
    : state_(std::make_unique<State>(std::move(sink), width, height, pixels, fast)) {}

PngRowWriter::~PngRowWriter() = default;

bool PngRowWriter::Start() {
  const ComScope com;
  State& s = *state_;
  s.stream = new SinkStream(s.sink);
  const ComPtr<IWICImagingFactory> factory = ImagingFactory();
  ComPtr<IPropertyBag2> options;
  if (factory == nullptr || !s.Succeeded(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &s.encoder)) ||
      !s.Succeeded(s.encoder->Initialize(s.stream, WICBitmapEncoderNoCache)) ||
      !s.Succeeded(s.encoder->CreateNewFrame(&s.frame, &options))) {
    return !(s.failed = true);
  }
  if (s.fast) {
    // One filter, no trial of the others: much quicker for very large pictures.
    PROPBAG2 option{};
    option.pstrName = const_cast<LPOLESTR>(L"FilterOption");
    VARIANT value{};  // what VariantInit makes, without its DLL
    value.vt = VT_UI1;
    value.bVal = WICPngFilterUp;
    options->Write(1, &option, &value);
  }
  const bool grey = s.pixels == PngPixels::kGrey16;
  const WICPixelFormatGUID wanted = grey ? GUID_WICPixelFormat16bppGray : GUID_WICPixelFormat24bppBGR;
  WICPixelFormatGUID format = wanted;
  if (!s.Succeeded(s.frame->Initialize(options.Get())) ||
      !s.Succeeded(s.frame->SetSize(static_cast<UINT>(s.width), static_cast<UINT>(s.height))) ||
      !s.Succeeded(s.frame->SetPixelFormat(&format)) || !IsEqualGUID(format, wanted)) {
    return !(s.failed = true);  // the encoder would have the pixels in a form of its own choosing
  }
  if (!grey) s.bgr.resize(static_cast<std::size_t>(s.width) * 3);
  if (grey && !EncoderTakesMachineOrder()) s.swapped.resize(static_cast<std::size_t>(s.width));
  return true;
}

bool PngRowWriter::WriteRow(const void* row) {
  State& s = *state_;
  if (s.failed) return false;
  const ComScope com;
  const auto* bytes = static_cast<const uint8_t*>(row);
  UINT stride = static_cast<UINT>(s.width) * 2;  // 16-bit grey
  if (s.pixels == PngPixels::kRgb8) {
    for (std::size_t i = 0; i < s.bgr.size(); i += 3) {
      s.bgr[i] = bytes[i + 2];
      s.bgr[i + 1] = bytes[i + 1];
      s.bgr[i + 2] = bytes[i];
    }
    bytes = s.bgr.data();
    stride = static_cast<UINT>(s.bgr.size());
  } else if (!s.swapped.empty()) {
    const auto* samples = static_cast<const uint16_t*>(row);
    for (std::size_t i = 0; i < s.swapped.size(); ++i) {
      s.swapped[i] = static_cast<uint16_t>(samples[i] << 8 | samples[i] >> 8);
    }
    bytes = reinterpret_cast<const uint8_t*>(s.swapped.data());
  }
  return s.Succeeded(s.frame->WritePixels(1, stride, stride, const_cast<BYTE*>(bytes)));
}

bool PngRowWriter::Finish() {
  State& s = *state_;
  if (s.failed) return false;
  const ComScope com;
  return s.Succeeded(s.frame->Commit()) && s.Succeeded(s.encoder->Commit());
}

}  // namespace image
