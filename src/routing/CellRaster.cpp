#include "routing/CellRaster.h"

#include <algorithm>

namespace {

int64_t FloorDiv(int64_t a, int64_t b) { // b > 0
  int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

// A non-horizontal edge with y0 < y1 and its winding sense.
struct TEdge {
  int64_t X0, Y0, X1, Y1;
  int Dir;
  // x at height y as the fraction Num(y) / (Y1 - Y0).
  int64_t Num(int64_t y) const { return X0 * (Y1 - Y0) + (y - Y0) * (X1 - X0); }
};

struct TCrossing {
  double Mid; // x at the middle of the strip, for ordering
  int64_t Lo; // first pixel column the edge reaches into within the strip
  int64_t Hi; // one past the last pixel column (ceil of the larger x)
  int Dir;
};

} // namespace

TCellRaster::TCellRaster(int columns, int rows, int32_t cellPx)
    : Columns_(columns), Rows_(rows), CellPx_(cellPx), Cells_(size_t(columns) * rows, 0) {}

bool TCellRaster::AnyBlocked(int i0, int j0, int i1, int j1) const {
  i0 = std::max(i0, 0);
  j0 = std::max(j0, 0);
  i1 = std::min(i1, Columns_ - 1);
  j1 = std::min(j1, Rows_ - 1);
  for (int j = j0; j <= j1; ++j) {
    const uint8_t *row = &Cells_[size_t(j) * Columns_];
    for (int i = i0; i <= i1; ++i)
      if (row[i])
        return true;
  }
  return false;
}

void TCellRaster::MarkSpan(int64_t py, int64_t x0, int64_t x1) {
  const int64_t j = FloorDiv(py, CellPx_);
  if (j < 0 || j >= Rows_ || x1 < x0)
    return;
  const int64_t i0 = std::max<int64_t>(FloorDiv(x0, CellPx_), 0);
  const int64_t i1 = std::min<int64_t>(FloorDiv(x1, CellPx_), Columns_ - 1);
  uint8_t *row = &Cells_[size_t(j) * Columns_];
  for (int64_t i = i0; i <= i1; ++i)
    row[i] = 1;
}

void TCellRaster::Mark(const TRegion &region) {
  if (region.IsEmpty())
    return;
  std::vector<TEdge> edges;
  for (const auto &c : region.Contours()) {
    const size_t n = c.size();
    for (size_t k = 0; k < n; ++k) {
      const TPoint a = c[k], b = c[(k + 1) % n];
      if (a.Y == b.Y)
        continue;
      if (a.Y < b.Y)
        edges.push_back({a.X, a.Y, b.X, b.Y, 1});
      else
        edges.push_back({b.X, b.Y, a.X, a.Y, -1});
    }
  }
  std::sort(edges.begin(), edges.end(), [](const TEdge &a, const TEdge &b) { return a.Y0 < b.Y0; });
  const TRect box = region.Bounds();
  // Only the strips that can reach a grid row matter.
  const int64_t yFirst = std::max<int64_t>(box.Top, 0);
  const int64_t yLast = std::min<int64_t>(box.Bottom, int64_t(Rows_) * CellPx_);
  std::vector<const TEdge *> active;
  std::vector<TCrossing> crossings;
  // Edges are added when the strip reaches their lower end and dropped after their upper end.
  size_t next = 0;
  for (int64_t py = yFirst; py < yLast; ++py) {
    while (next < edges.size() && edges[next].Y0 <= py) {
      active.push_back(&edges[next]);
      ++next;
    }
    std::erase_if(active, [py](const TEdge *e) { return e->Y1 < py + 1; });
    if (active.empty())
      continue;
    crossings.clear();
    for (const TEdge *e : active) {
      const int64_t d = e->Y1 - e->Y0;
      const int64_t na = e->Num(py), nb = e->Num(py + 1);
      const int64_t lo = FloorDiv(std::min(na, nb), d);
      const int64_t hi = CeilDiv(std::max(na, nb), d);
      crossings.push_back({double(na + nb) / double(d), lo, hi, e->Dir});
    }
    std::sort(crossings.begin(), crossings.end(),
              [](const TCrossing &a, const TCrossing &b) { return a.Mid < b.Mid; });
    int winding = 0;
    int64_t spanLo = 0;
    double spanMid = 0;
    for (const TCrossing &c : crossings) {
      const int before = winding;
      winding += c.Dir;
      if (before == 0 && winding != 0) {
        spanLo = c.Lo;
        spanMid = c.Mid;
      } else if (before != 0 && winding == 0 && c.Mid > spanMid) {
        MarkSpan(py, spanLo, c.Hi - 1);
      }
    }
  }
}
