// map_rows.h -- one map picture, opened and checked, read row by row in map order.
#pragma once

#include <cstdint>
#include <string>

#include "platform/read_only_file.h"

namespace terrain {

// Map row 0 is the picture's bottom row, and x grows to the right, whatever order the file
// stores them in.
class MapRows {
 public:
  virtual ~MapRows() = default;

  virtual const char* Name() const = 0;  // the file's name, which starts every error line about it
  virtual const platform::FileIdentity& Identity() const = 0;  // of the file as it was opened
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
  virtual int32_t BytesPerPixel() const = 0;  // heights: 1, or 2 for 16-bit ones; colours: 3
  int32_t RowBytes() const { return Width() * BytesPerPixel(); }

  // True when rows may be read in any order, and by several threads at once. Otherwise they are
  // read one at a time from the top of the map down: Height() - 1 first, 0 last.
  virtual bool InAnyOrder() const = 0;

  // Reads map row `mapRow` into `row`, RowBytes() long: heights as bytes or native uint16,
  // colours as blue, green, red. On failure `error` reads "<name>: <what is wrong>".
  virtual bool ReadMapRow(int32_t mapRow, uint8_t* row, std::string& error) = 0;
};

}  // namespace terrain
