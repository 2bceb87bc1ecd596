// picture_sequence.cpp -- each frame copied and written by a task of its own, a few at a time (a
// PNG of a large frame takes far longer to compress than the frame takes to draw), under a
// temporary name and then renamed.
#include <cstdio>
#include <deque>
#include <filesystem>
#include <future>
#include <vector>

#include "platform/utf8_path.h"
#include "tools/snapshot/frame_sink.h"
#include "tools/snapshot/page_image.h"

namespace snapshot {

namespace {

constexpr std::size_t kWritersAtOnce = 4;

// Writes `page` as `final`, by way of a temporary name beside it; the reason when it fails.
std::string WritePicture(const std::filesystem::path& final, const std::vector<uint32_t>& page, int32_t width,
                         int32_t height) {
  // The writer chooses the format by the name's ending, so the temporary name keeps it.
  std::filesystem::path hidden(".partial-");
  hidden += final.filename();
  const std::filesystem::path temporary = final.parent_path() / hidden;
  std::string error;
  std::error_code ec;
  if (WritePageImage(platform::Utf8Of(temporary), page.data(), width, height, error)) {
    std::filesystem::rename(temporary, final, ec);
    if (!ec) return {};
    error = platform::Utf8Of(final) + ": cannot be written: " + ec.message();
  }
  std::filesystem::remove(temporary, ec);
  return error;
}

class PictureSequence final : public FrameSink {
 public:
  PictureSequence(std::filesystem::path folder, int32_t width, int32_t height)
      : folder_(std::move(folder)), width_(width), height_(height) {}
  ~PictureSequence() override { Abandon(); }

  bool TakePage(const uint32_t* page, std::string&) override {
    page_.assign(page, page + static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    return true;
  }

  bool WriteFrame(std::string& error) override {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06d.png", ++written_);
    writing_.push_back(std::async(std::launch::async, WritePicture, folder_ / name, std::move(page_), width_, height_));
    return writing_.size() < kWritersAtOnce || WaitForOldest(error);
  }

  bool Finish(std::string& error) override {
    while (!writing_.empty()) {
      if (!WaitForOldest(error)) return false;
    }
    return true;
  }

  // Every picture under way is finished: each is whole under its name, or not there at all.
  void Abandon() override {
    for (std::future<std::string>& picture : writing_) picture.wait();
    writing_.clear();
  }

 private:
  bool WaitForOldest(std::string& error) {
    error = writing_.front().get();
    writing_.pop_front();
    return error.empty();
  }

  std::filesystem::path folder_;
  int32_t width_;
  int32_t height_;
  std::vector<uint32_t> page_;
  int written_ = 0;
  std::deque<std::future<std::string>> writing_;
};

}  // namespace

std::unique_ptr<FrameSink> OpenPictureSequence(const FilmOptions& film, int32_t width, int32_t height,
                                               std::string& error) {
  const std::filesystem::path folder = platform::PathFromUtf8(film.framesOut);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    error = film.framesOut + ": cannot be made: " + ec.message();
    return nullptr;
  }
  return std::make_unique<PictureSequence>(folder, width, height);
}

}  // namespace snapshot
