// imaging_factory_wic.h -- COM and the imaging component's factory, for the PNG writer and reader
// of the Windows build.
#pragma once

#include <objbase.h>
#include <wincodec.h>
#include <wrl/client.h>

namespace image {

using Microsoft::WRL::ComPtr;

// COM on the calling thread for as long as the object lives; a thread that has it already keeps
// its own (an apartment of another kind still serves the codecs' in-process objects). The
// codecs' objects may be used from any thread that holds one.
class ComScope {
 public:
  ComScope() : initialised_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {}
  ~ComScope() {
    if (initialised_) CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;

 private:
  bool initialised_;
};

// Null when the imaging component cannot be reached.
inline ComPtr<IWICImagingFactory> ImagingFactory() {
  ComPtr<IWICImagingFactory> factory;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory)))) {
    return nullptr;
  }
  return factory;
}

}  // namespace image
