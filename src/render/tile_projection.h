// tile_projection.h -- where a terrain sample lands: the view wedge, its render column and its
// column height in quarter rows.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "input/camera_state.h"
#include "render/fixed_point.h"
#include "terrain/frame_geometry.h"
#include "terrain/tile_pyramid.h"

namespace render {

inline constexpr double kNearLimit = 50.0;  // nearer points are not drawn, as the near plane

// At least 50 units ahead and within the half field of view of the heading on either side; a
// point exactly on a limit is visible. The two side limits, s * depth + c * lateral >= 0 and
// s * depth - c * lateral >= 0 (s and c the sine and cosine of the half field of view), are one
// test: s * depth >= |c * lateral| (a rounded sum or difference has the sign of the exact one).
// Evaluated without branches.
inline bool IsVisible(double depth, double lateral, double sinHalfFov, double cosHalfFov) {
  const double ahead = sinHalfFov * depth;
  const double across = cosHalfFov * lateral;
  return (depth >= kNearLimit) & (ahead >= std::fabs(across));
}

// The frame's projection, fixed for one DrawTile call. `inv` is 1 / depth rounded to float. The
// scales carry the 16.16 factor 65536, which changes no rounding of the products.
struct Projection {
  double columnScale16;  // render columns per unit of lateral / depth: centre * projScale, * 65536
  double heightScale16;  // quarter rows per unit of height / depth: 2 * centre * projScale, * 65536
  double eyeHeight;
  double sinHalfFov;
  double cosHalfFov;
  int32_t horizonTop;    // the horizon in quarter rows
  int32_t centre;        // the render column of the heading
  int32_t width;         // render columns
  int32_t frameTop;      // the top edge of the frame in quarter rows
  // A visible sample at this column or right of it ends its line: the frame's width on the classic
  // page, so that no span reaches its last column; else one more, a span's end that its own
  // column-past-the-last stands for.
  int32_t lineEnd;
  // centre, frameTop and lineEnd in every lane, for ProjectPair.
  __m128i centreLanes;
  __m128i frameTopLanes;
  __m128i lineEndLanes;

  bool Visible(double depth, double lateral) const { return IsVisible(depth, lateral, sinHalfFov, cosHalfFov); }

  int32_t Column(float inv, double lateral) const {
    return centre + FixedFloorScaled(columnScale16 * inv * lateral);
  }

  // Capped at the top of the frame but not below: a sample under the frame gives a negative top.
  int32_t Top(double height, float inv) const {
    const int32_t top = FixedFloorScaled((height - eyeHeight) * heightScale16 * inv) + horizonTop;
    return std::min(top, frameTop);
  }

  // IsVisible, Column and Top of two samples side by side in SSE2 lanes, each lane through the
  // same operations in the same precision. Bits 0 and 1 of the result tell which samples are
  // visible and land left of `lineEnd`, where a line may go on. The lanes
  // convert into 32 bits: a visible sample's scaled column always fits, and a scaled top that does
  // not (far below the eye and near) comes out as the lane's out-of-range value and is taken the
  // single-sample way instead. A column is meaningful only where its sample is visible. The
  // heights are the top bytes of the two sample words, or with kFine their 16-bit heights, each
  // 32 times the height, which scaling by 1/32 gives exactly.
  template <bool kFine = false>
  uint32_t ProjectPair(const double* depth, const float* lateral, const uint32_t* heights,
                       int32_t* columns, int32_t* tops) const {
    const __m128d d = _mm_loadu_pd(depth);
    const __m128d across = _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(lateral))));
    const __m128d ahead = _mm_mul_pd(_mm_set1_pd(sinHalfFov), d);
    const __m128d side = _mm_andnot_pd(_mm_set1_pd(-0.0), _mm_mul_pd(_mm_set1_pd(cosHalfFov), across));
    const __m128d visible = _mm_and_pd(_mm_cmpge_pd(d, _mm_set1_pd(kNearLimit)), _mm_cmpge_pd(ahead, side));
    const __m128d inv = _mm_cvtps_pd(_mm_cvtpd_ps(_mm_div_pd(_mm_set1_pd(1.0), d)));

    const __m128d column16 = _mm_mul_pd(_mm_mul_pd(_mm_set1_pd(columnScale16), inv), across);
    const __m128i column = _mm_add_epi32(_mm_srai_epi32(_mm_cvtpd_epi32(column16), 16), centreLanes);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(columns), column);

    const __m128i raw = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(heights));
    const __m128d height = kFine ? _mm_mul_pd(_mm_cvtepi32_pd(raw), _mm_set1_pd(terrain::kFineHeightUnit))
                                 : _mm_cvtepi32_pd(_mm_srli_epi32(raw, 24));
    const __m128d rise = _mm_sub_pd(height, _mm_set1_pd(eyeHeight));
    const __m128i top16 = _mm_cvtpd_epi32(_mm_mul_pd(_mm_mul_pd(rise, _mm_set1_pd(heightScale16)), inv));
    const __m128i outOfRange = _mm_set1_epi32(std::numeric_limits<int32_t>::min());
    if ((_mm_movemask_epi8(_mm_cmpeq_epi32(top16, outOfRange)) & 0xFF) != 0) {
      for (int32_t k = 0; k < 2; ++k) {
        tops[k] = Top(kFine ? heights[k] * terrain::kFineHeightUnit : heights[k] >> 24, static_cast<float>(1.0 / depth[k]));
      }
    } else {
      const __m128i top = _mm_add_epi32(_mm_srai_epi32(top16, 16), _mm_set1_epi32(horizonTop));
      const __m128i above = _mm_cmpgt_epi32(top, frameTopLanes);  // min without SSE4.1
      const __m128i capped = _mm_or_si128(_mm_and_si128(above, frameTopLanes), _mm_andnot_si128(above, top));
      _mm_storel_epi64(reinterpret_cast<__m128i*>(tops), capped);
    }
    const __m128i inFrame = _mm_cmplt_epi32(column, lineEndLanes);
    return static_cast<uint32_t>(_mm_movemask_pd(visible) & _mm_movemask_ps(_mm_castsi128_ps(inFrame)) & 3);
  }
};

inline Projection MakeProjection(const terrain::FrameGeometry& geometry, const input::CameraState& view) {
  const double projScale = geometry.projScale;
  const int32_t lineEnd = geometry.classic ? geometry.width : geometry.width + 1;
  return Projection{geometry.centre * projScale * 65536.0,
                    2.0 * geometry.centre * projScale * 65536.0,
                    view.eyeHeight,
                    geometry.sinHalfFov,
                    geometry.cosHalfFov,
                    4 * terrain::HorizonRow(geometry, view.horizon),
                    geometry.centre,
                    geometry.width,
                    geometry.top,
                    lineEnd,
                    _mm_set1_epi32(geometry.centre),
                    _mm_set1_epi32(geometry.top),
                    _mm_set1_epi32(lineEnd)};
}

}  // namespace render
