// png_file_wic.cpp -- PNG output through the Windows Imaging Component, which every Windows has:
// the picture is encoded into a stream in memory, then written into the file.
#include "image/png_file.h"

#include <cstddef>

#include "image/imaging_factory_wic.h"

namespace image {

namespace {

// The PNG encoder takes blue, green, red: the bytes of each pixel turned round.
std::vector<uint8_t> BgrBytes(const std::vector<uint8_t>& rgb) {
  std::vector<uint8_t> bgr(rgb.size());
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
    bgr[i] = rgb[i + 2];
    bgr[i + 1] = rgb[i + 1];
    bgr[i + 2] = rgb[i];
  }
  return bgr;
}

bool Encode(IStream* stream, const std::vector<uint8_t>& rgb, int32_t width, int32_t height) {
  const ComPtr<IWICImagingFactory> factory = ImagingFactory();
  ComPtr<IWICBitmapEncoder> encoder;
  ComPtr<IWICBitmapFrameEncode> frame;
  ComPtr<IPropertyBag2> options;
  if (factory == nullptr || FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) ||
      FAILED(encoder->Initialize(stream, WICBitmapEncoderNoCache)) ||
      FAILED(encoder->CreateNewFrame(&frame, &options)) || FAILED(frame->Initialize(options.Get())) ||
      FAILED(frame->SetSize(static_cast<UINT>(width), static_cast<UINT>(height)))) {
    return false;
  }
  WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
  if (FAILED(frame->SetPixelFormat(&format)) || !IsEqualGUID(format, GUID_WICPixelFormat24bppBGR)) {
    return false;  // the encoder would have the pixels in a form of its own choosing
  }
  std::vector<uint8_t> bgr = BgrBytes(rgb);
  const UINT stride = static_cast<UINT>(width) * 3;
  return SUCCEEDED(frame->WritePixels(static_cast<UINT>(height), stride, static_cast<UINT>(bgr.size()), bgr.data())) &&
         SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

// The stream's bytes, written into `file`.
bool CopyOut(IStream* stream, std::FILE* file) {
  STATSTG about{};
  HGLOBAL memory = nullptr;
  if (FAILED(stream->Stat(&about, STATFLAG_NONAME)) || FAILED(GetHGlobalFromStream(stream, &memory))) return false;
  const void* bytes = GlobalLock(memory);
  if (bytes == nullptr) return false;
  const auto size = static_cast<std::size_t>(about.cbSize.QuadPart);
  const bool written = std::fwrite(bytes, 1, size, file) == size;
  GlobalUnlock(memory);
  return written;
}

}  // namespace

bool WritePng(std::FILE* file, const std::vector<uint8_t>& rgb, int32_t width, int32_t height) {
  const ComScope com;
  ComPtr<IStream> stream;
  return SUCCEEDED(CreateStreamOnHGlobal(nullptr, TRUE, &stream)) && Encode(stream.Get(), rgb, width, height) &&
         CopyOut(stream.Get(), file);
}

}  // namespace image
