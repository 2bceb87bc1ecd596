// elevation_rows.h -- the rows of elevation that a band of the map needs, each computed once.
#pragma once

#include <cstdint>
#include <vector>

#include "generator/height_field.h"

namespace generator {

// Rows of the scaled relief, kept while bands need them. Bands that follow one another share the
// rows between them, so each row is computed about once however the map is cut.
class ElevationRows {
 public:
  ElevationRows(Relief& relief, const ReliefScale& scale, int32_t width, int32_t height);

  // Keeps the rows y of [from, to) (wrapped: any whole numbers, from < to), computing those not
  // kept yet and dropping the others.
  void Keep(int32_t from, int32_t to);

  // The kept rows; only valid until the next Keep.
  ElevationView View() const;

 private:
  Relief& relief_;
  ReliefScale scale_;
  int32_t width_;
  int32_t height_;
  std::vector<std::vector<float>> rows_;  // per map row, empty unless kept
};

}  // namespace generator
