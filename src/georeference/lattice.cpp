// lattice.cpp -- map points to latitudes and longitudes, bilinear per lattice cell, and back by
// Newton steps from the nearest lattice point.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "georeference/georeference.h"

namespace georeference {
namespace {

constexpr int kNewtonSteps = 30;
constexpr double kCloseEnough = 1e-10;  // degrees: well under a millimetre

const LatLon& Point(const Georeference& geo, int32_t i, int32_t j) {
  return geo.points[static_cast<size_t>(j) * static_cast<size_t>(geo.lattice + 1) + static_cast<size_t>(i)];
}

// Bilinear in the cell that holds (x, y), for 0 <= x <= width and 0 <= y <= height (the far edges
// belong to the last cell).
LatLon Interpolate(const Georeference& geo, double x, double y) {
  const int32_t n = geo.lattice;
  const double u = x * n / geo.width;
  const double v = y * n / geo.height;
  const int32_t i = std::clamp(static_cast<int32_t>(std::floor(u)), 0, n - 1);
  const int32_t j = std::clamp(static_cast<int32_t>(std::floor(v)), 0, n - 1);
  const double fu = u - i;
  const double fv = v - j;
  const auto mix = [&](double LatLon::*field) {
    const double bottom = (1.0 - fu) * Point(geo, i, j).*field + fu * Point(geo, i + 1, j).*field;
    const double top = (1.0 - fu) * Point(geo, i, j + 1).*field + fu * Point(geo, i + 1, j + 1).*field;
    return (1.0 - fv) * bottom + fv * top;
  };
  return {mix(&LatLon::latitude), mix(&LatLon::longitude)};
}

double Wrapped(double v, int32_t size) {
  const double r = std::fmod(v, static_cast<double>(size));
  return r < 0.0 ? r + size : r;
}

}  // namespace

LatLon MapToLatLon(const Georeference& geo, double x, double y) {
  return Interpolate(geo, Wrapped(x, geo.width), Wrapped(y, geo.height));
}

std::optional<MapPoint> LatLonToMap(const Georeference& geo, LatLon place) {
  const int32_t n = geo.lattice;
  // Search: the lattice point nearest to the place, east-west distances shrunk with the latitude.
  const double shrink = std::cos(place.latitude * std::numbers::pi / 180.0);
  double best = INFINITY;
  MapPoint at;
  for (int32_t j = 0; j <= n; ++j) {
    for (int32_t i = 0; i <= n; ++i) {
      const LatLon& p = Point(geo, i, j);
      const double d = std::pow(p.latitude - place.latitude, 2) + std::pow((p.longitude - place.longitude) * shrink, 2);
      if (d < best) {
        best = d;
        at = {static_cast<double>(i) * geo.width / n, static_cast<double>(j) * geo.height / n};
      }
    }
  }
  // Newton steps on the bilinear map, its derivative taken over a small step, kept on the map.
  const double hx = geo.width / (n * 1024.0);
  const double hy = geo.height / (n * 1024.0);
  for (int step = 0; step < kNewtonSteps; ++step) {
    const LatLon f = Interpolate(geo, at.x, at.y);
    const double dLat = f.latitude - place.latitude;
    const double dLon = f.longitude - place.longitude;
    if (std::fabs(dLat) < kCloseEnough && std::fabs(dLon) < kCloseEnough) return at;
    const double sx = at.x + hx <= geo.width ? hx : -hx;
    const double sy = at.y + hy <= geo.height ? hy : -hy;
    const LatLon fx = Interpolate(geo, at.x + sx, at.y);
    const LatLon fy = Interpolate(geo, at.x, at.y + sy);
    const double a = (fx.latitude - f.latitude) / sx, b = (fy.latitude - f.latitude) / sy;
    const double c = (fx.longitude - f.longitude) / sx, d = (fy.longitude - f.longitude) / sy;
    const double det = a * d - b * c;
    if (det == 0.0) return std::nullopt;
    at.x = std::clamp(at.x - (d * dLat - b * dLon) / det, 0.0, static_cast<double>(geo.width));
    at.y = std::clamp(at.y - (a * dLon - c * dLat) / det, 0.0, static_cast<double>(geo.height));
  }
  return std::nullopt;  // held at the map's edge: the place lies beyond it
}

double GridBearing(double heading) {
  const double bearing = std::fmod(90.0 - heading * 180.0 / std::numbers::pi, 360.0);
  return bearing < 0.0 ? bearing + 360.0 : bearing;
}

double Bearing(const Georeference& geo, double x, double y, double heading) {
  const double wx = Wrapped(x, geo.width);
  const double wy = Wrapped(y, geo.height);
  // One map unit along the heading, staying on the map.
  const double step = wx + 1.0 <= geo.width && wx >= 1.0 && wy + 1.0 <= geo.height && wy >= 1.0 ? 1.0 : 0.0;
  if (step == 0.0) return GridBearing(heading);
  const LatLon from = Interpolate(geo, wx, wy);
  const LatLon to = Interpolate(geo, wx + std::cos(heading) * step, wy + std::sin(heading) * step);
  const double east = (to.longitude - from.longitude) * std::cos(from.latitude * std::numbers::pi / 180.0);
  const double north = to.latitude - from.latitude;
  const double bearing = std::atan2(east, north) * 180.0 / std::numbers::pi;
  return bearing < 0.0 ? bearing + 360.0 : bearing;
}

}  // namespace georeference
