// picture_sequence.cpp -- each frame copied, written under a temporary name and renamed.
#include <cstdio>
#include <filesystem>
#include <vector>

#include "image/png_file.h"
#include "tools/snapshot/frame_sink.h"
#include "tools/snapshot/page_image.h"

namespace snapshot {

namespace {

class PictureSequence final : public FrameSink {
 public:
  PictureSequence(std::filesystem::path folder, int32_t width, int32_t height)
      : folder_(std::move(folder)), width_(width), height_(height),
        page_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

  bool TakePage(const uint32_t* page, std::string&) override {
    std::copy(page, page + page_.size(), page_.begin());
    return true;
  }

  bool WriteFrame(std::string& error) override {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06d.%s", ++written_, image::kCanWritePng ? "png" : "ppm");
    const std::filesystem::path final = folder_ / name;
    // The writer chooses the format by the name's ending, so the temporary name keeps it.
    temporary_ = folder_ / (std::string(".partial-") + name);
    if (!WritePageImage(temporary_.string(), page_.data(), width_, height_, error)) return false;
    std::error_code ec;
    std::filesystem::rename(temporary_, final, ec);
    if (ec) {
      error = final.string() + ": cannot be written: " + ec.message();
      return false;
    }
    temporary_.clear();
    return true;
  }

  bool Finish(std::string&) override { return true; }

  void Abandon() override {
    std::error_code ec;
    if (!temporary_.empty()) std::filesystem::remove(temporary_, ec);
  }

 private:
  std::filesystem::path folder_;
  int32_t width_;
  int32_t height_;
  std::vector<uint32_t> page_;
  int written_ = 0;
  std::filesystem::path temporary_;  // a picture being written
};

}  // namespace

std::unique_ptr<FrameSink> OpenPictureSequence(const FilmOptions& film, int32_t width, int32_t height,
                                               std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(film.framesOut, ec);
  if (ec) {
    error = film.framesOut + ": cannot be made: " + ec.message();
    return nullptr;
  }
  return std::make_unique<PictureSequence>(film.framesOut, width, height);
}

}  // namespace snapshot
