// frame_sink.h -- where filmed frames go: a video file or a folder of pictures, written under
// temporary names and put in place only when complete.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tools/snapshot/film_options.h"

namespace snapshot {

class FrameSink {
 public:
  virtual ~FrameSink() = default;

  // Copies a width x height page (bottom row first, 0x00RRGGBB) as the next frame; the page may
  // be drawn into again as soon as this returns.
  virtual bool TakePage(const uint32_t* page, std::string& error) = 0;
  // Encodes or writes the frame taken last.
  virtual bool WriteFrame(std::string& error) = 0;
  // After the last frame: completes the output and gives it its final name.
  virtual bool Finish(std::string& error) = 0;
  // Instead of Finish: removes what is not complete, leaving nothing under the final name.
  virtual void Abandon() = 0;
};

// The video `film.video` of width x height frames at film.fps, with film's codec and quality.
// Null, with `error` saying why, when it cannot be started.
std::unique_ptr<FrameSink> OpenVideo(const FilmOptions& film, int32_t width, int32_t height, std::string& error);

// Numbered pictures frame-000001.png (or .ppm where the build has no PNG writer) and on in the
// folder film.framesOut, made when missing; each is complete once it has its name.
std::unique_ptr<FrameSink> OpenPictureSequence(const FilmOptions& film, int32_t width, int32_t height,
                                               std::string& error);

}  // namespace snapshot
