#include "routing/Autorouter.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <memory>
#include <queue>
#include <string>

#include "model/Common.h"
#include "model/Geometry.h"
#include "model/HitTest.h"
#include "model/Rounding.h"
#include "model/SpatialIndex.h"
#include "routing/CellRaster.h"
#include "routing/Connectivity.h"
#include "routing/RegionTests.h"

namespace {

// Cell values of the routing grid.
constexpr int32_t kUnclassified = -3;
constexpr int32_t kCoarseBlocked = -4;
constexpr int32_t kBlocked = -2;
constexpr int32_t kFree = -1;
constexpr int32_t kTraceLimit = 99999; // distances from here on do not guide the trace
constexpr int kMinGridSide = 801;
constexpr int kMaxPasses = 80;

// The routing mapping: one fifth of the board resolution, y growing downward.
const TCanvasMap kRouteMap{0.2, 0.0, 0.0, true};

using TClock = std::chrono::steady_clock;
double MsSince(TClock::time_point t) {
  return std::chrono::duration<double, std::milli>(TClock::now() - t).count();
}

int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

// Board rectangle -> a rectangle of the routing mapping that surely covers it.
TRect ToRouteFrame(const TRect &r) {
  return TRect{int32_t(FloorDiv(r.Left, 5) - 1), int32_t(FloorDiv(-int64_t(r.Bottom), 5) - 1),
               int32_t(FloorDiv(r.Right, 5) + 2), int32_t(FloorDiv(-int64_t(r.Top), 5) + 2)};
}

// Round-ended pads are taken as their octagonal counterparts of the same extent.
TRegion RouteOutline(const TObjekt &o) {
  if (o.Typ == okPad && (o.PadForm == 1 || o.PadForm == 4 || o.PadForm == 7)) {
    TObjekt t;
    t.Typ = okPad;
    t.X = o.X;
    t.Y = o.Y;
    t.Dim1 = o.Dim1;
    t.Dim2 = o.Dim2;
    t.Dim3 = o.Dim3;
    t.Layer = o.Layer;
    t.PadForm = uint8_t(o.PadForm + 1);
    return OutlineRegion(t, &kRouteMap);
  }
  return OutlineRegion(o, &kRouteMap);
}

// The square of half side Dim2 (the drill radius) around a pad's centre, for its hole passes
// through the board.
TRegion DrillSquare(const TObjekt &o, const TCanvasMap *map) {
  if (o.Dim2 <= 0)
    return TRegion();
  TPoint a{o.X - o.Dim2, o.Y + o.Dim2}, b{o.X + o.Dim2, o.Y - o.Dim2};
  if (map) {
    a = map->ToPixel(a);
    b = map->ToPixel(b);
  }
  return TRegion::FromRect(a.X, a.Y, b.X, b.Y);
}

// Classes of a segment for the move rule.
enum { scHorizontal = 1, scVertical = 2, scRising = 3, scFalling = 4 };
int SegmentClass(TPoint u, TPoint v) {
  if (u.X == v.X)
    return scVertical;
  if (u.Y == v.Y)
    return scHorizontal;
  return ((v.X > u.X) == (v.Y > u.Y)) ? scRising : scFalling;
}

} // namespace

void MoveRouteSegment(TPoint a, TPoint &d, TPoint &g, TPoint j, int32_t s) {
  const int dg = SegmentClass(d, g), ad = SegmentClass(a, d), gj = SegmentClass(g, j);
  switch (dg) {
  case scHorizontal:
    d.Y += s;
    g.Y += s;
    d.X += ad == scRising ? s : ad == scFalling ? -s : 0;
    g.X += gj == scRising ? s : gj == scFalling ? -s : 0;
    break;
  case scVertical:
    d.X += s;
    g.X += s;
    d.Y += ad == scRising ? s : ad == scFalling ? -s : 0;
    g.Y += gj == scRising ? s : gj == scFalling ? -s : 0;
    break;
  case scRising:
    d.X -= ad == scHorizontal ? s : 0;
    d.Y += ad == scVertical ? s : 0;
    g.X -= gj == scHorizontal ? s : 0;
    g.Y += gj == scVertical ? s : 0;
    break;
  default:
    d.X += ad == scHorizontal ? s : 0;
    d.Y += ad == scVertical ? s : 0;
    g.X += gj == scHorizontal ? s : 0;
    g.Y += gj == scVertical ? s : 0;
    break;
  }
}

namespace {

struct TWindow {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const TWindow &) const = default;
};

class TRouter {
public:
  TRouter(TDocument &doc, const TRouteParams &params, const TRouteCallbacks &callbacks)
      : Doc_(doc), List_(*doc.CurObjects), Params_(params), Callbacks_(callbacks) {}

  TRouteResult Run();

private:
  void Status(const char *de, const char *en) { Status(TBiText{de, en}); }
  void Status(const TBiText &text) {
    Result_.Status = text;
    if (Callbacks_.ShowStatus)
      Callbacks_.ShowStatus(text);
  }
  bool ChooseConnection();
  void BuildNets();
  TPoint CellOf(TPoint p) const {
    const int32_t half = Cs_ / 2;
    return TPoint{rnd(double(p.X - half) / Cs_), -rnd(double(p.Y + half) / Cs_)};
  }
  TPoint CentreOf(int i, int j) const { return TPoint{i * Cs_ + Cs_ / 2, -j * Cs_ - Cs_ / 2}; }
  bool InGrid(int i, int j) const { return i >= 0 && j >= 0 && i < Nx_ && j < Ny_; }
  int32_t &Cell(int i, int j) { return Grid_[size_t(j) * Nx_ + i]; }
  bool InNet(int k) const { return NetA_[size_t(k)] || NetB_[size_t(k)]; }

  const TRegion &RouteRegion(int k);
  void EnsureBuilt(int k);
  void EnsureArea(const TRect &routeRect);
  bool Search(const TWindow &w);
  bool SearchStages(TWindow win, const TWindow &limit);
  void GrowObstacles();
  bool Wave();
  bool Trace(std::vector<TPoint> &points);
  bool SegmentBlocked(TPoint a, TPoint b);
  bool Check(std::vector<TPoint> &points, bool exact);
  bool KeepsClearance(const std::vector<TPoint> &points);
  bool Violates(TPoint a, TPoint b);

  TDocument &Doc_;
  TObjektList &List_;
  TRouteParams Params_;
  const TRouteCallbacks &Callbacks_;
  TRouteResult Result_;

  int Layer_ = 3;
  int32_t W_ = 40, C_ = 20, Cs_ = 80, CsPx_ = 16;
  int GridW_ = 0, GridH_ = 0; // enterable cells: 0 < i < GridW_, 0 < j < GridH_
  int Nx_ = kMinGridSide, Ny_ = kMinGridSide;
  int P_ = -1, Q_ = -1;
  TPoint S_, E_; // start and target cells

  std::unique_ptr<TNetTracer> Tracer_;
  std::vector<uint8_t> NetA_, NetB_;
  std::vector<TRect> RouteBounds_;
  TSpatialIndex RouteIndex_;
  std::vector<std::unique_ptr<TRegion>> RouteRegions_;
  std::vector<std::unique_ptr<TRegion>> Pieces_; // obstacle O - A - B, per object
  std::vector<uint8_t> Built_;
  std::unique_ptr<TCellRaster> Raster_;
  int32_t Growth_ = 0; // routing units by which obstacles are taken larger in the raster
  std::vector<int32_t> Grid_;
  std::vector<uint32_t> RingStamp_; // ring membership of cells during the wave
  std::vector<int> RingPosition_;
  uint32_t RingStampId_ = 0;
  std::vector<int> Scratch_;
};

bool TRouter::ChooseConnection() {
  for (size_t p = 0; p < List_.size(); ++p) {
    TObjekt &pad = *List_[p];
    if (!pad.IsPadLike() || !pad.Selected)
      continue;
    for (TObjekt *q : pad.Connections) {
      if (!q->Selected || q == &pad)
        continue;
      const int qi = Tracer_->IndexOf(q);
      if (qi < 0 || !q->IsPadLike())
        continue;
      P_ = static_cast<int>(p);
      Q_ = qi;
      return true;
    }
  }
  return false;
}

// The start net and the target net: everything connected to P and to Q. Flooded from the pads
// themselves, so a foreign object lying over a pad's centre on the routing layer can never pass
// for part of the pad's net.
void TRouter::BuildNets() {
  NetA_.assign(List_.size(), 0);
  NetB_.assign(List_.size(), 0);
  Tracer_->Flood(P_, NetA_);
  Tracer_->Flood(Q_, NetB_);
}

const TRegion &TRouter::RouteRegion(int k) {
  auto &r = RouteRegions_[size_t(k)];
  if (!r)
    r = std::make_unique<TRegion>(RouteOutline(*List_[size_t(k)]));
  return *r;
}

void TRouter::EnsureBuilt(int k) {
  if (Built_[size_t(k)])
    return;
  Built_[size_t(k)] = 1;
  const TObjekt &o = *List_[size_t(k)];
  TRegion piece;
  if (o.Layer == Layer_ && o.Cutout == 0) {
    if (InNet(k))
      return; // wholly inside A or B
    piece = RouteRegion(k);
  } else if (o.Typ == okPad && k != P_ && k != Q_) {
    piece = DrillSquare(o, &kRouteMap);
  } else {
    return;
  }
  if (piece.IsEmpty())
    return;
  // O - A - B: the copper of both nets on the routing layer is free ground.
  std::vector<int> near;
  RouteIndex_.Query(piece.Bounds(), near);
  for (int m : near) {
    const TObjekt &n = *List_[size_t(m)];
    if (m == k || !InNet(m) || n.Layer != Layer_ || IsKeepOut(n))
      continue;
    const TRegion &own = RouteRegion(m);
    if (RegionsShareArea(piece, own))
      piece.Subtract(own);
    if (piece.IsEmpty())
      return;
  }
  ++Result_.Stats.Obstacles;
  Raster_->Mark(Growth_ > 0 ? piece.Grown(Growth_) : piece);
  Pieces_[size_t(k)] = std::make_unique<TRegion>(std::move(piece));
}

void TRouter::EnsureArea(const TRect &routeRect) {
  std::vector<int> hits;
  RouteIndex_.Query(routeRect, hits);
  for (int k : hits)
    EnsureBuilt(k);
}

// The stages: the search window grows by 10 cells on every side until the way is found or the
// window covers the search limit.
bool TRouter::SearchStages(TWindow win, const TWindow &limit) {
  for (;;) {
    win.Left = std::max(win.Left, limit.Left);
    win.Top = std::max(win.Top, limit.Top);
    win.Right = std::min(win.Right, limit.Right);
    win.Bottom = std::min(win.Bottom, limit.Bottom);
    const bool last = win == limit;
    ++Result_.Stats.Stages;
    TRect shown{win.Left * Cs_, -win.Bottom * Cs_, win.Right * Cs_, -win.Top * Cs_};
    if (Callbacks_.ToggleWindow)
      Callbacks_.ToggleWindow(shown);
    auto mm = [&](int cells) { return std::to_string(rnd(double(cells) * Cs_ / 100.0)); };
    const std::string text =
        mm(win.Left) + "/" + mm(win.Top) + " " + mm(win.Right) + "/" + mm(win.Bottom);
    Status(TBiText{text, text});
    const bool found = Search(win);
    if (Callbacks_.ToggleWindow)
      Callbacks_.ToggleWindow(shown);
    if (found)
      return true;
    if (last)
      return false;
    win.Left -= 10;
    win.Top -= 10;
    win.Right += 10;
    win.Bottom += 10;
  }
}

void TRouter::GrowObstacles() {
  Growth_ = 1;
  Raster_ = std::make_unique<TCellRaster>(Nx_, Ny_, CsPx_);
  for (const auto &piece : Pieces_)
    if (piece)
      Raster_->Mark(piece->Grown(Growth_));
  std::fill(Grid_.begin(), Grid_.end(), kUnclassified);
}

bool TRouter::Search(const TWindow &w) {
  // Obstacles of every block this stage can examine (the 10-blocks reach furthest).
  {
    const int i0 = (w.Left / 10) * 10, j0 = (w.Top / 10) * 10;
    const int i1 = (w.Right / 10) * 10 + 10, j1 = (w.Bottom / 10) * 10 + 10;
    const auto t = TClock::now();
    EnsureArea(TRect{i0 * CsPx_, j0 * CsPx_, i1 * CsPx_, j1 * CsPx_});
    Result_.Stats.ObstaclesMs += MsSince(t);
  }
  // Coarse to fine: a block is examined while its first cell is unclassified or blocked at a
  // coarser level; free blocks are settled at once.
  static constexpr int kBlockSizes[4] = {10, 5, 2, 1};
  for (int r : kBlockSizes) {
    for (int bj = w.Top / r; bj <= w.Bottom / r; ++bj)
      for (int bi = w.Left / r; bi <= w.Right / r; ++bi) {
        const int ci = r * bi, cj = r * bj;
        if (!InGrid(ci, cj) || Cell(ci, cj) >= kBlocked)
          continue;
        const bool blocked = Raster_->AnyBlocked(ci, cj, ci + r - 1, cj + r - 1);
        const int32_t value = !blocked ? kFree : r == 1 ? kBlocked : kCoarseBlocked;
        for (int j = cj; j < std::min(cj + r, Ny_); ++j)
          for (int i = ci; i < std::min(ci + r, Nx_); ++i)
            Cell(i, j) = value;
      }
  }
  Cell(E_.X, E_.Y) = kFree;
  Cell(S_.X, S_.Y) = 0;
  const auto t = TClock::now();
  const bool found = Wave();
  Result_.Stats.WaveMs += MsSince(t);
  return found;
}

// The wave: square rings around the start cell, each settled like a small shortest-path search
// (orthogonal steps cost 1, diagonal 2): the smallest candidate of the ring is stored first, the
// first in ring order on ties. Passes repeat until the target is reached or nothing changes.
bool TRouter::Wave() {
  const int si = S_.X, sj = S_.Y;
  const int R = std::max({GridW_ - si, si, GridH_ - sj, sj});
  std::vector<int> ring;          // cell offsets in collection order
  std::vector<int32_t> candidate; // per ring position
  std::vector<uint32_t> &stamp = RingStamp_;
  std::vector<int> &position = RingPosition_;
  if (stamp.size() != Grid_.size()) {
    stamp.assign(Grid_.size(), 0);
    position.assign(Grid_.size(), 0);
  }
  uint32_t &stampId = RingStampId_;
  using TEntry = std::pair<int32_t, int>; // (distance, ring position)
  std::priority_queue<TEntry, std::vector<TEntry>, std::greater<TEntry>> heap;
  static constexpr int kDx[8] = {1, -1, 0, 0, 1, 1, -1, -1};
  static constexpr int kDy[8] = {0, 0, 1, -1, 1, -1, 1, -1};
  const int32_t target = int32_t(size_t(E_.Y) * Nx_ + E_.X);

  auto take = [&](int i, int j) {
    if (i > 0 && i < GridW_ && j > 0 && j < GridH_)
      ring.push_back(j * Nx_ + i);
  };
  auto candidateOf = [&](int c) {
    const int i = c % Nx_, j = c / Nx_;
    int32_t best = INT32_MAX;
    for (int n = 0; n < 8; ++n) {
      const int ni = i + kDx[n], nj = j + kDy[n];
      if (!InGrid(ni, nj))
        continue;
      const int32_t v = Grid_[size_t(nj) * Nx_ + ni];
      if (v >= 0)
        best = std::min(best, v + (n < 4 ? 1 : 2));
    }
    return best;
  };

  for (int pass = 0; pass < kMaxPasses; ++pass) {
    ++Result_.Stats.Passes;
    bool storedAny = false;
    for (int k = 1; k <= R; ++k) {
      ring.clear();
      for (int i = si - k; i <= si + k; ++i)
        take(i, sj - k);
      for (int j = sj - k + 1; j <= sj + k; ++j)
        take(si + k, j);
      for (int i = si + k - 1; i >= si - k; --i)
        take(i, sj + k);
      for (int j = sj + k - 1; j >= sj - k + 1; --j)
        take(si - k, j);
      ++stampId;
      candidate.assign(ring.size(), INT32_MAX);
      for (size_t p = 0; p < ring.size(); ++p) {
        const int c = ring[p];
        stamp[size_t(c)] = stampId;
        position[size_t(c)] = int(p);
        if (Grid_[size_t(c)] != kFree)
          continue;
        candidate[p] = candidateOf(c);
        if (candidate[p] != INT32_MAX)
          heap.push({candidate[p], int(p)});
      }
      while (!heap.empty()) {
        const auto [d, p] = heap.top();
        heap.pop();
        const int c = ring[size_t(p)];
        if (Grid_[size_t(c)] != kFree || d != candidate[size_t(p)])
          continue;
        Grid_[size_t(c)] = d;
        storedAny = true;
        const int i = c % Nx_, j = c / Nx_;
        for (int n = 0; n < 8; ++n) {
          const int ni = i + kDx[n], nj = j + kDy[n];
          if (!InGrid(ni, nj))
            continue;
          const int nc = nj * Nx_ + ni;
          if (stamp[size_t(nc)] != stampId || Grid_[size_t(nc)] != kFree)
            continue;
          const int32_t nd = d + (n < 4 ? 1 : 2);
          const int np = position[size_t(nc)];
          if (nd < candidate[size_t(np)]) {
            candidate[size_t(np)] = nd;
            heap.push({nd, np});
          }
        }
      }
      if (Grid_[size_t(target)] != kFree)
        return true;
    }
    if (!storedAny)
      return false;
  }
  return false;
}

bool TRouter::Trace(std::vector<TPoint> &points) {
  const TObjekt &P = *List_[size_t(P_)], &Q = *List_[size_t(Q_)];
  // Neighbours in the order they are tried, with their direction numbers.
  static constexpr int kDx[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
  static constexpr int kDy[8] = {0, -1, -1, -1, 0, 1, 1, 1};
  static constexpr int kDir[8] = {6, 7, 0, 1, 2, 3, 4, 5};
  points.clear();
  points.push_back({Q.X, Q.Y});
  int ci = E_.X, cj = E_.Y, last = -1;
  size_t steps = 0;
  while (!(ci == S_.X && cj == S_.Y) && Cell(ci, cj) != 0) {
    int best = -1;
    int32_t bestValue = INT32_MAX;
    for (int n = 0; n < 8; ++n) {
      const int ni = ci + kDx[n], nj = cj + kDy[n];
      if (!InGrid(ni, nj))
        continue;
      const int32_t v = Cell(ni, nj);
      if (v >= 0 && v < kTraceLimit && v < bestValue) {
        bestValue = v;
        best = n;
      }
    }
    if (best < 0 || ++steps > Grid_.size())
      return false;
    const int dir = kDir[best];
    if (dir != last) {
      TPoint p = CentreOf(ci, cj);
      if (last < 0) {
        // The first bend point does not lie behind Q's centre along the direction of travel.
        if (dir == 0 || dir == 1 || dir == 7)
          p.Y = std::max(p.Y, Q.Y);
        if (dir == 3 || dir == 4 || dir == 5)
          p.Y = std::min(p.Y, Q.Y);
        if (dir == 1 || dir == 2 || dir == 3)
          p.X = std::max(p.X, Q.X);
        if (dir == 5 || dir == 6 || dir == 7)
          p.X = std::min(p.X, Q.X);
      }
      points.push_back(p);
      last = dir;
    }
    ci += kDx[best];
    cj += kDy[best];
  }
  // The last bend point does not go beyond P's centre along the last direction.
  TPoint p = CentreOf(ci, cj);
  if (last == 0 || last == 1 || last == 7)
    p.Y = std::min(p.Y, P.Y);
  if (last == 3 || last == 4 || last == 5)
    p.Y = std::max(p.Y, P.Y);
  if (last == 1 || last == 2 || last == 3)
    p.X = std::min(p.X, P.X);
  if (last == 5 || last == 6 || last == 7)
    p.X = std::max(p.X, P.X);
  points.push_back(p);
  points.push_back({P.X, P.Y});
  return true;
}

// Does the track with its clearance on both sides (width w + 2c) over a-b meet the obstacles
// (routing mapping)?
bool TRouter::SegmentBlocked(TPoint a, TPoint b) {
  TObjekt test;
  test.Typ = okTrack;
  test.Layer = uint8_t(Layer_);
  test.Dim3 = W_ + 2 * C_;
  const auto outline = SegmentOutline(test, a, b, &kRouteMap);
  const TRegion band = TRegion::FromPolygon(std::vector<TPoint>(outline.begin(), outline.end()));
  std::vector<int> near;
  RouteIndex_.Query(band.Bounds(), near);
  for (int k : near) {
    EnsureBuilt(k);
    if (Pieces_[size_t(k)] && RegionsShareArea(*Pieces_[size_t(k)], band))
      return true;
  }
  return false;
}

// The check of the traced track: every segment after the first is tested; a segment that comes
// too close is shifted sideways in steps of c/2, the negative sense winning; the segment into
// P's centre cannot move.
bool TRouter::Check(std::vector<TPoint> &pts, bool exact) {
  auto blocked = [&](TPoint a, TPoint b) { return exact ? Violates(a, b) : SegmentBlocked(a, b); };
  const size_t n = pts.size();
  const int32_t a = idiv(C_, 2);
  for (size_t k = 1; k + 1 < n; ++k) {
    if (!blocked(pts[k], pts[k + 1]))
      continue;
    if (k == n - 2)
      return false;
    const TPoint A = pts[k - 1], D = pts[k], G = pts[k + 1], J = pts[k + 2];
    int found = 0;
    for (int sense : {1, -1}) {
      TPoint d = D, g = G;
      for (int m = 1; m <= 10; ++m) {
        MoveRouteSegment(A, d, g, J, sense * a);
        if (!blocked(d, g)) {
          found = sense * m;
          break;
        }
      }
    }
    if (found == 0)
      return false;
    TPoint d = D, g = G;
    MoveRouteSegment(A, d, g, J, found * a);
    pts[k] = d;
    pts[k + 1] = g;
  }
  return true;
}

// The finished track against the real copper in board units: no segment of width w may come
// closer than c to copper of another net on the routing layer or to a foreign drill hole. This
// also covers what the check leaves untested (the first segment, a shifted segment's final
// position, the segments next to it).
bool TRouter::KeepsClearance(const std::vector<TPoint> &pts) {
  for (size_t k = 0; k + 1 < pts.size(); ++k)
    if (Violates(pts[k], pts[k + 1]))
      return false;
  return true;
}

bool TRouter::Violates(TPoint a, TPoint b) {
  TObjekt test;
  test.Typ = okTrack;
  test.Layer = uint8_t(Layer_);
  test.Dim3 = W_ + 2 * C_;
  const auto outline = SegmentOutline(test, a, b, nullptr);
  const TRegion band = TRegion::FromPolygon(std::vector<TPoint>(outline.begin(), outline.end()));
  std::vector<int> near;
  Tracer_->Index().Query(band.Bounds(), near);
  for (int m : near) {
    if (InNet(m))
      continue;
    const TObjekt &o = *List_[size_t(m)];
    if (o.Layer == Layer_ && o.Cutout == 0) {
      if (!IsKeepOut(o) && RegionsShareArea(Tracer_->Region(m), band))
        return true;
    } else if (o.Typ == okPad && m != P_ && m != Q_) {
      TRegion hole = DrillSquare(o, nullptr);
      if (!RegionsShareArea(hole, band))
        continue;
      // A hole under the copper of the nets themselves is no obstacle.
      std::vector<int> under;
      Tracer_->Index().Query(hole.Bounds(), under);
      for (int u : under)
        if (InNet(u) && List_[size_t(u)]->Layer == Layer_ && !IsKeepOut(*List_[size_t(u)]))
          hole.Subtract(Tracer_->Region(u));
      if (RegionsShareArea(hole, band))
        return true;
    }
  }
  return false;
}

TRouteResult TRouter::Run() {
  const auto started = TClock::now();
  if (Params_.Layer == 1 || Params_.Layer == 3)
    Layer_ = Params_.Layer;
  else
    Layer_ = IsSide2(Doc_.Cur.ActiveLayer) ? 3 : 1;
  W_ = Params_.Width;
  C_ = Params_.Distance;
  Cs_ = RouteCellSize(W_, C_);
  CsPx_ = Cs_ / 5;

  Tracer_ =
      std::make_unique<TNetTracer>(List_, Doc_.Cur.GroundPlane1 != 0, Doc_.Cur.GroundPlane2 != 0);
  if (!ChooseConnection())
    return Result_;
  Result_.Start = P_;
  Result_.Target = Q_;
  TObjekt &P = *List_[size_t(P_)], &Q = *List_[size_t(Q_)];

  Status("Analysiere...", "Analyzing...");
  const bool paintWas = Doc_.PaintSuspended;
  Doc_.PaintSuspended = true;
  auto t = TClock::now();
  BuildNets();
  Result_.Stats.NetsMs = MsSince(t);
  DeselectAll(Doc_);
  Doc_.PaintSuspended = paintWas;

  // Grid: limits of the board, the array large enough for every block of the search.
  GridW_ = rnd(double(Doc_.Cur.Width) / Cs_) - 1;
  GridH_ = rnd(double(Doc_.Cur.Height) / Cs_) - 1;
  Nx_ = std::max(kMinGridSide, GridW_ + 21);
  Ny_ = std::max(kMinGridSide, GridH_ + 21);
  Grid_.assign(size_t(Nx_) * Ny_, kUnclassified);
  Raster_ = std::make_unique<TCellRaster>(Nx_, Ny_, CsPx_);
  RouteBounds_.resize(List_.size());
  for (size_t k = 0; k < List_.size(); ++k)
    RouteBounds_[k] = ToRouteFrame(Tracer_->Bounds()[k]);
  RouteIndex_.Build(RouteBounds_);
  RouteRegions_.resize(List_.size());
  Pieces_.resize(List_.size());
  Built_.assign(List_.size(), 0);
  S_ = CellOf({P.X, P.Y});
  E_ = CellOf({Q.X, Q.Y});

  bool found = false;
  std::vector<TPoint> points;
  if (InGrid(S_.X, S_.Y) && InGrid(E_.X, E_.Y) && GridW_ > 0 && GridH_ > 0) {
    // Search limit: the objects' extent widened by 10 cells, within the board.
    const TRect ext = ObjectsExtent(List_);
    TWindow limit{rnd(double(ext.Left) / Cs_) - 10, rnd(-double(ext.Bottom) / Cs_) - 10,
                  rnd(double(ext.Right) / Cs_) + 10, rnd(-double(ext.Top) / Cs_) + 10};
    limit.Left = std::clamp(limit.Left, 0, GridW_);
    limit.Right = std::clamp(limit.Right, 0, GridW_);
    limit.Top = std::clamp(limit.Top, 0, GridH_);
    limit.Bottom = std::clamp(limit.Bottom, 0, GridH_);
    TWindow win{std::min(S_.X, E_.X), std::min(S_.Y, E_.Y), std::max(S_.X, E_.X),
                std::max(S_.Y, E_.Y)};
    win.Left = (win.Left / 10) * 10 - 10;
    win.Top = (win.Top / 10) * 10 - 10;
    win.Right = (win.Right / 10) * 10 + 10;
    win.Bottom = (win.Bottom / 10) * 10 + 10;
    found = SearchStages(win, limit);
    if (found) {
      t = TClock::now();
      found = Trace(points);
      if (found) {
        // The check works at the routing resolution, where a violation of less than one of its
        // units can vanish. When the checked track misses the clearance in board units, the
        // check is repeated from the traced points on the exact outlines.
        const std::vector<TPoint> traced = points;
        found = Check(points, false) && KeepsClearance(points);
        if (!found) {
          points = traced;
          found = Check(points, true) && KeepsClearance(points);
        }
      }
      Result_.Stats.TraceMs += MsSince(t);
      if (!found) {
        // The way found runs too close to some copper. Search once more with every obstacle
        // taken one routing unit larger, so the cells keep clear of what rounding hid.
        t = TClock::now();
        GrowObstacles();
        Result_.Stats.ObstaclesMs += MsSince(t);
        found = SearchStages(win, limit);
        t = TClock::now();
        found = found && Trace(points) && Check(points, true) && KeepsClearance(points);
        Result_.Stats.TraceMs += MsSince(t);
      }
    }
  }

  TRect repaint{};
  if (!found) {
    Result_.Outcome = roNotFound;
    Status("Kein Weg gefunden", "Not found");
  } else {
    if (Callbacks_.BeforeTrack)
      Callbacks_.BeforeTrack();
    auto track = NewTrack(W_, uint8_t(Layer_));
    track->Clearance = Params_.TrackClearance;
    for (TPoint p : points)
      AddPoint(*track, p);
    track->Routed = 1;
    track->RouteStart = &P;
    track->RouteEnd = &Q;
    track->Selected = 1;
    Result_.Track = track.get();
    List_.push_back(std::move(track));
    if (auto it = std::find(P.Connections.begin(), P.Connections.end(), &Q);
        it != P.Connections.end())
      P.Connections.erase(it);
    if (auto it = std::find(Q.Connections.begin(), Q.Connections.end(), &P);
        it != Q.Connections.end())
      Q.Connections.erase(it);
    repaint = ObjektBounds(*Result_.Track);
    Result_.Outcome = roSuccessful;
    Status("Erfolgreich", "Successful");
  }
  P.Selected = 1;
  Q.Selected = 1;
  for (const auto &o : List_)
    if (o->Selected && o->IsPadLike()) {
      repaint = UnionRect(repaint, ObjektBounds(*o));
      for (const TObjekt *peer : o->Connections)
        repaint = UnionRect(repaint, ObjektBounds(*peer));
    }
  repaint = UnionRect(repaint, UnionRect(ObjektBounds(P), ObjektBounds(Q)));
  Doc_.NotifyArea(repaint);
  Doc_.NotifyUi();
  Result_.Stats.TotalMs = MsSince(started);
  return Result_;
}

} // namespace

int32_t RouteUnits(double mm) { return rnd(mm * 100.0); }

int32_t RouteCellSize(int32_t width, int32_t distance) {
  return std::max(40, rnd(double(width + 2 * distance) / 10.0) * 10);
}

TRouteResult RouteConnection(TDocument &doc, const TRouteParams &params,
                             const TRouteCallbacks &callbacks) {
  if (!doc.CurObjects)
    return {};
  TRouter router(doc, params, callbacks);
  return router.Run();
}

bool ResolveAutoroute(TDocument &doc, const TRouteCallbacks &callbacks) {
  if (!doc.CurObjects)
    return false;
  TObjektList &list = *doc.CurObjects;
  size_t index = list.size();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i]->Typ == okTrack && list[i]->Routed == 1 && list[i]->Selected == 1) {
      index = i;
      break;
    }
  if (index == list.size())
    return false;
  TObjekt &track = *list[index];
  auto inList = [&](const TObjekt *p) {
    return p && std::any_of(list.begin(), list.end(), [p](const auto &o) { return o.get() == p; });
  };
  TObjekt *start = track.RouteStart, *end = track.RouteEnd;
  const TRect area = ObjektBounds(track);
  if (inList(start) && inList(end) && start != end && start->IsPadLike() && end->IsPadLike()) {
    // The connection comes back (once: a pair is never stored twice).
    if (std::find(start->Connections.begin(), start->Connections.end(), end) ==
        start->Connections.end()) {
      start->Connections.push_back(end);
      end->Connections.push_back(start);
    }
    DeleteObjektAt(index, list);
    doc.NotifyArea(UnionRect(area, UnionRect(ObjektBounds(*start), ObjektBounds(*end))));
  } else {
    track.Routed = 0;
    track.RouteStart = nullptr;
    track.RouteEnd = nullptr;
    doc.NotifyArea(area);
  }
  const TBiText status{"Autoroute aufgelöst", "Autoroute resolved"};
  if (callbacks.ShowStatus)
    callbacks.ShowStatus(status);
  doc.NotifyUi();
  return true;
}

int AutorouteHover(TDocument &doc, TPoint pointerPx, TPoint pointerBoard, const TCanvasMap &view,
                   const std::vector<TRect> *bounds) {
  if (!doc.CurObjects)
    return 0;
  TObjektList &list = *doc.CurObjects;
  if (bounds && bounds->size() != list.size())
    bounds = nullptr;
  const int32_t t = std::clamp(rnd(60.0 * doc.Cur.Zoom), 3, 10);
  const int64_t cx = pointerPx.X, cy = pointerPx.Y;
  for (auto &owner : list) {
    TObjekt &p = *owner;
    if (!p.IsPadLike())
      continue;
    for (TObjekt *q : p.Connections) {
      const TPoint a = view.ToPixel({p.X, p.Y}), b = view.ToPixel({q->X, q->Y});
      const int64_t px = a.X, py = a.Y, qx = b.X, qy = b.Y;
      if (cx < std::min(px, qx) - t || cx > std::max(px, qx) + t || cy < std::min(py, qy) - t ||
          cy > std::max(py, qy) + t)
        continue;
      bool hit = px == qx || py == qy;
      if (!hit) {
        const int64_t yAt = rnd(double(py - qy) / double(px - qx) * double(cx - px)) + py;
        const int64_t xAt = rnd(double(px - qx) / double(py - qy) * double(cy - py)) + px;
        hit = std::llabs(yAt - cy) <= t || std::llabs(xAt - cx) <= t;
      }
      if (!hit)
        continue;
      if (!(p.Selected && q->Selected)) {
        DeselectAll(doc);
        p.Selected = 1;
        q->Selected = 1;
        doc.NotifyArea(ObjektBounds(p));
        doc.NotifyArea(ObjektBounds(*q));
      }
      return 1;
    }
  }
  // Only an autorouted track counts as a hit here, and the pick can only find one whose
  // rectangle holds the pointer: without such a track the pick over the whole list is spared.
  bool nearRoute = false;
  for (size_t i = 0; i < list.size() && !nearRoute; ++i) {
    const TObjekt &o = *list[i];
    if (o.Typ != okTrack || !o.Routed)
      continue;
    const TRect r = bounds ? (*bounds)[i] : ObjektBounds(o);
    nearRoute = r.Left <= pointerBoard.X && pointerBoard.X <= r.Right && r.Top <= pointerBoard.Y &&
                pointerBoard.Y <= r.Bottom;
  }
  const int hit = nearRoute ? HitTest(list, pointerBoard, false, HitContextOf(doc), bounds) : -1;
  if (hit >= 0 && list[size_t(hit)]->Typ == okTrack && list[size_t(hit)]->Routed) {
    TObjekt &track = *list[size_t(hit)];
    if (!track.Selected) {
      DeselectAll(doc);
      track.Selected = 1;
      doc.NotifyArea(ObjektBounds(track));
    }
    return 2;
  }
  DeselectAll(doc);
  return 0;
}
