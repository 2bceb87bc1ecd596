// video_file.cpp -- a video through FFmpeg's libraries: H.264 (libx264, yuv420p) in MP4 or
// Matroska, or lossless FFV1 (the page's own BGR0 words) in Matroska. Written under a temporary
// name in the video's folder and renamed when the trailer is out.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "tools/snapshot/frame_sink.h"

namespace snapshot {

const bool kCanWriteVideo = true;

namespace {

// Measured on the 1920 x 1080 flight of the README: the fastest preset whose files are not
// visibly worse than the slower ones' at the same quality.
constexpr const char* kX264Preset = "veryfast";
constexpr int kConversionThreads = 4;

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

class VideoFile final : public FrameSink {
 public:
  VideoFile(std::string final, int32_t width, int32_t height)
      : final_(std::move(final)), width_(width), height_(height),
        temporary_(final_ + ".partial-" + std::to_string(getpid())) {}

  ~VideoFile() override { Close(); }

  bool Open(const FilmOptions& film, std::string& error);
  bool TakePage(const uint32_t* page, std::string& error) override;
  bool WriteFrame(std::string& error) override;
  bool Finish(std::string& error) override;
  void Abandon() override;

 private:
  bool Fail(const std::string& what, int code, std::string& error) const {
    error = final_ + ": " + what + (code != 0 ? ": " + AvError(code) : std::string());
    return false;
  }
  // The conversion from the page's BGR0 to BT.709 yuv420p, on a few threads: on one it takes a
  // third of the writer's time at 1920 x 1080.
  bool OpenConversion();
  // Sends `frame` (null: the end) and writes every packet the encoder has ready.
  bool Encode(const AVFrame* frame, std::string& error);
  void Close();

  std::string final_;
  int32_t width_;
  int32_t height_;
  std::string temporary_;
  AVFormatContext* format_ = nullptr;
  AVCodecContext* codec_ = nullptr;
  AVStream* stream_ = nullptr;
  AVFrame* frame_ = nullptr;
  AVPacket* packet_ = nullptr;
  SwsContext* toYuv_ = nullptr;  // H.264 only; FFV1 takes the page's words as they are
  int64_t frames_ = 0;
};

bool VideoFile::Open(const FilmOptions& film, std::string& error) {
  av_log_set_level(AV_LOG_ERROR);  // the encoder's own statistics are not for the user's terminal
  const bool h264 = film.codec == VideoCodec::kH264;
  // The container follows the final name; the file written is the temporary one.
  const AVOutputFormat* container = av_guess_format(nullptr, final_.c_str(), nullptr);
  int code = avformat_alloc_output_context2(&format_, container, nullptr, temporary_.c_str());
  if (code < 0) return Fail("cannot start the video", code, error);
  const AVCodec* codec = h264 ? avcodec_find_encoder_by_name("libx264") : avcodec_find_encoder(AV_CODEC_ID_FFV1);
  if (codec == nullptr) return Fail(std::string("this FFmpeg has no ") + (h264 ? "libx264" : "FFV1") + " encoder", 0, error);
  stream_ = avformat_new_stream(format_, nullptr);
  codec_ = avcodec_alloc_context3(codec);
  frame_ = av_frame_alloc();
  packet_ = av_packet_alloc();
  if (stream_ == nullptr || codec_ == nullptr || frame_ == nullptr || packet_ == nullptr) {
    return Fail("out of memory", AVERROR(ENOMEM), error);
  }

  codec_->width = width_;
  codec_->height = height_;
  codec_->time_base = {1, film.fps};
  codec_->framerate = {film.fps, 1};
  codec_->thread_count = 0;  // as many as the encoder finds useful
  if (h264) {
    codec_->pix_fmt = AV_PIX_FMT_YUV420P;
    // Tagged as converted, so that players show the colours the renderer drew.
    codec_->colorspace = AVCOL_SPC_BT709;
    codec_->color_primaries = AVCOL_PRI_BT709;
    codec_->color_trc = AVCOL_TRC_BT709;
    codec_->color_range = AVCOL_RANGE_MPEG;
    av_opt_set(codec_->priv_data, "preset", kX264Preset, 0);
    av_opt_set_double(codec_->priv_data, "crf", film.quality, 0);
  } else {
    codec_->pix_fmt = AV_PIX_FMT_BGR0;
    codec_->level = 3;  // slices, so that it encodes on several threads
    codec_->slices = 16;
  }
  if ((format_->oformat->flags & AVFMT_GLOBALHEADER) != 0) codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if ((code = avcodec_open2(codec_, codec, nullptr)) < 0) return Fail("cannot start the encoder", code, error);
  if ((code = avcodec_parameters_from_context(stream_->codecpar, codec_)) < 0) return Fail("cannot start the video", code, error);
  stream_->time_base = codec_->time_base;
  stream_->avg_frame_rate = codec_->framerate;

  frame_->format = codec_->pix_fmt;
  frame_->width = width_;
  frame_->height = height_;
  if ((code = av_frame_get_buffer(frame_, 0)) < 0) return Fail("out of memory", code, error);
  if (h264 && !OpenConversion()) return Fail("cannot convert the pages to YUV", 0, error);

  if ((code = avio_open(&format_->pb, temporary_.c_str(), AVIO_FLAG_WRITE)) < 0) {
    error = temporary_ + ": cannot open for writing: " + AvError(code);
    return false;
  }
  AVDictionary* muxing = nullptr;
  av_dict_set(&muxing, "movflags", "+faststart", 0);  // MP4: the index first, so players start at once
  code = avformat_write_header(format_, &muxing);
  av_dict_free(&muxing);
  if (code < 0) return Fail("writing failed", code, error);
  return true;
}

bool VideoFile::OpenConversion() {
  toYuv_ = sws_alloc_context();
  if (toYuv_ == nullptr) return false;
  av_opt_set_int(toYuv_, "srcw", width_, 0);
  av_opt_set_int(toYuv_, "srch", height_, 0);
  av_opt_set_int(toYuv_, "src_format", AV_PIX_FMT_BGR0, 0);
  av_opt_set_int(toYuv_, "dstw", width_, 0);
  av_opt_set_int(toYuv_, "dsth", height_, 0);
  av_opt_set_int(toYuv_, "dst_format", AV_PIX_FMT_YUV420P, 0);
  av_opt_set_int(toYuv_, "sws_flags", SWS_BILINEAR | SWS_ACCURATE_RND, 0);
  av_opt_set_int(toYuv_, "threads", kConversionThreads, 0);
  if (sws_init_context(toYuv_, nullptr, nullptr) < 0) return false;
  const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
  return sws_setColorspaceDetails(toYuv_, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16) >= 0;
}

bool VideoFile::TakePage(const uint32_t* page, std::string& error) {
  int code = av_frame_make_writable(frame_);  // the encoder may still hold the frame before
  if (code < 0) return Fail("out of memory", code, error);
  const uint32_t* topRow = page + static_cast<std::ptrdiff_t>(height_ - 1) * width_;
  if (toYuv_ != nullptr) {
    AVFrame* source = av_frame_alloc();
    if (source == nullptr) return Fail("out of memory", AVERROR(ENOMEM), error);
    source->format = AV_PIX_FMT_BGR0;
    source->width = width_;
    source->height = height_;
    source->data[0] = reinterpret_cast<uint8_t*>(const_cast<uint32_t*>(topRow));
    source->linesize[0] = -4 * width_;  // pages are bottom row first
    code = sws_scale_frame(toYuv_, frame_, source);
    av_frame_free(&source);  // it holds no buffer of its own
    if (code < 0) return Fail("cannot convert the pages to YUV", code, error);
  } else {
    for (int32_t row = 0; row < height_; ++row) {
      std::memcpy(frame_->data[0] + static_cast<std::ptrdiff_t>(row) * frame_->linesize[0], topRow - row * width_,
                  static_cast<std::size_t>(width_) * 4);
    }
  }
  frame_->pts = frames_++;
  return true;
}

bool VideoFile::WriteFrame(std::string& error) { return Encode(frame_, error); }

bool VideoFile::Encode(const AVFrame* frame, std::string& error) {
  int code = avcodec_send_frame(codec_, frame);
  if (code < 0) return Fail("encoding failed", code, error);
  while ((code = avcodec_receive_packet(codec_, packet_)) == 0) {
    av_packet_rescale_ts(packet_, codec_->time_base, stream_->time_base);
    packet_->stream_index = stream_->index;
    code = av_interleaved_write_frame(format_, packet_);  // takes the packet's data
    if (code < 0) return Fail("writing failed", code, error);
  }
  if (code != AVERROR(EAGAIN) && code != AVERROR_EOF) return Fail("encoding failed", code, error);
  return true;
}

bool VideoFile::Finish(std::string& error) {
  if (!Encode(nullptr, error)) return false;
  int code = av_write_trailer(format_);
  if (code < 0) return Fail("writing failed", code, error);
  code = avio_closep(&format_->pb);  // the last buffered bytes: a full disk shows here
  if (code < 0) return Fail("writing failed", code, error);
  std::error_code ec;
  std::filesystem::rename(temporary_, final_, ec);
  if (ec) {
    error = final_ + ": cannot be written: " + ec.message();
    return false;
  }
  return true;
}

void VideoFile::Abandon() {
  Close();
  std::error_code ec;
  std::filesystem::remove(temporary_, ec);
}

void VideoFile::Close() {
  if (format_ != nullptr && format_->pb != nullptr) avio_closep(&format_->pb);
  sws_freeContext(toYuv_);
  toYuv_ = nullptr;
  av_packet_free(&packet_);
  av_frame_free(&frame_);
  avcodec_free_context(&codec_);
  avformat_free_context(format_);  // frees the stream too
  format_ = nullptr;
}

}  // namespace

std::unique_ptr<FrameSink> OpenVideo(const FilmOptions& film, int32_t width, int32_t height, std::string& error) {
  auto video = std::make_unique<VideoFile>(film.video, width, height);
  if (!video->Open(film, error)) {
    video->Abandon();
    return nullptr;
  }
  return video;
}

}  // namespace snapshot
