// film_options.cpp -- each film option read and checked, then the combinations.
#include "tools/snapshot/film_options.h"

#include <string_view>

#include "command_line/map_size.h"

namespace snapshot {

namespace {

// Builds table entries whose callbacks check one option's text and store it in a shared
// FilmOptions, then judges the combinations apart from that. The callbacks hold references into
// that FilmOptions, so it must outlive the table. CheckFilmOptions belongs after the whole command
// line has been read, because an entry sees only its own text. The given flags let it tell a
// default that was typed from one left alone.
constexpr int32_t kMaxFps = 240;
constexpr int32_t kMaxQuality = 51;

bool EndsWith(std::string_view text, std::string_view suffix) {
  // The strict comparison asks for at least one character before the suffix: "a.mp4" passes,
  // ".mp4" alone does not.
  return text.size() > suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

command_line::Option Number(const char* name, int32_t low, int32_t high, int32_t& value, bool* given = nullptr) {
  // The callback runs after Number has returned, so name, limits and `given` are captured by copy;
  // `value` refers to the caller's field.
  return {name, true, [=, &value](const char* text, std::string& error) {
            if (command_line::ParseNumber(std::string_view(text), value) && value >= low && value <= high) {
              if (given != nullptr) *given = true;
              return true;
            }
            error = "--" + std::string(name) + " wants a whole number from " + std::to_string(low) + " to " +
                    std::to_string(high) + ", got \"" + text + "\"";
            return false;
          }};
}

command_line::Option Text(const char* name, std::string& value) {
  return {name, true, [name, &value](const char* text, std::string& error) {
            if (*text == '\0') {
              error = "--" + std::string(name) + " wants a name";
              return false;
            }
            value = text;
            return true;
          }};
}

}  // namespace

std::vector<command_line::Option> FilmOptionTable(FilmOptions& film) {
  return {
      Text("path", film.path),
      {"video", true,
       [&film](const char* text, std::string& error) {
         if (!kCanWriteVideo) {
           error = "--video: this build writes no video (there is no FFmpeg for it); use --frames-out DIR";
           return false;
         }
         if (!EndsWith(text, ".mp4") && !EndsWith(text, ".mkv")) {
           error = "--video FILE must end in .mp4 or .mkv, got \"" + std::string(text) + "\"";
           return false;
         }
         film.video = text;
         return true;
       }},
      Text("frames-out", film.framesOut),
      Number("fps", 1, kMaxFps, film.fps),
      Number("quality", 0, kMaxQuality, film.quality, &film.qualityGiven),
      {"codec", true,
       [&film](const char* text, std::string& error) {
         const std::string_view name(text);
         if (name != "h264" && name != "ffv1") {
           error = "--codec wants h264 or ffv1, got \"" + std::string(name) + "\"";
           return false;
         }
         // Just two names get past the test above, so whatever is not h264 is ffv1 here.
         film.codec = name == "h264" ? VideoCodec::kH264 : VideoCodec::kFfv1;
         film.codecGiven = true;
         return true;
       }},
  };
}

bool CheckFilmOptions(const FilmOptions& film, std::string& error) {
  // The first conflict found is the one reported. The second test asks codecGiven, not the codec,
  // so a typed --codec h264 without a video is refused although it equals the default.
  if (!film.video.empty() && !film.framesOut.empty()) {
    error = "--video and --frames-out exclude each other: one film at a time";
  } else if (film.codecGiven && film.video.empty()) {
    error = "--codec chooses the codec of a --video";
  } else if (film.qualityGiven && (film.video.empty() || film.codec != VideoCodec::kH264)) {
    error = "--quality sets the quality of an H.264 --video (FFV1 is lossless)";
  } else if (film.codec == VideoCodec::kFfv1 && !film.video.empty() && !EndsWith(film.video, ".mkv")) {
    error = "--codec ffv1 is written in Matroska: name the video .mkv";
  } else {
    return true;
  }
  return false;
}

}  // namespace snapshot
