// The checks of a ground plane: the board rectangle of one copper layer minus the gap every
// object keeps (its copper grown by its Clearance; a keep-out area at its own size). Objects with
// clearance 0 keep no gap and belong to the plane.
//
// No polygon of the whole plane is ever built. Point questions ("is this plane copper?") ask the
// gaps near the point; slivers are looked for where two gaps (or a gap and the board edge) come
// closer than the minimum width without meeting; islands come from the plane cut into exact
// runs along rows a few board units apart, joined where runs of neighbouring rows overlap.

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <numeric>
#include <tuple>

#include "model/Rounding.h"
#include "routing/DrcContext.h"
#include "routing/DrcIndex.h"
#include "routing/DrcNets.h"
#include "routing/DrcParallel.h"
#include "model/HitTest.h"

namespace {

struct TGap {
  int Obj = -1;
  double Grow = 0; // the object's clearance; 0 for a keep-out area
  const TCopperShape *Shape = nullptr;
};

struct TRun {
  double X0, X1;
};

TRect OuterRect(const TBox &b, double grow) {
  auto lo = [](double v) { return int32_t(std::clamp(std::floor(v), -2.0e9, 2.0e9)); };
  auto hi = [](double v) { return int32_t(std::clamp(std::ceil(v), -2.0e9, 2.0e9)); };
  return TRect{lo(b.MinX - grow), lo(b.MinY - grow), hi(b.MaxX + grow), hi(b.MaxY + grow)};
}

TPoint At(TVec p) { return TPoint{Clamp32(rnd64(p.X)), Clamp32(rnd64(p.Y))}; }

// Where the line y = Y crosses the convex polygon p[0..n) (n >= 2): widens [x0, x1].
void CrossConvex(const TVec *p, int n, double Y, double &x0, double &x1) {
  for (int i = 0; i < n; ++i) {
    const TVec a = p[i], b = p[(i + 1) % n];
    if ((a.Y - Y) * (b.Y - Y) > 0)
      continue;
    if (a.Y == b.Y) {
      if (a.Y == Y) {
        x0 = std::min({x0, a.X, b.X});
        x1 = std::max({x1, a.X, b.X});
      }
      continue;
    }
    const double x = a.X + (Y - a.Y) / (b.Y - a.Y) * (b.X - a.X);
    x0 = std::min(x0, x);
    x1 = std::max(x1, x);
  }
}

// The part of the line y = Y inside the figure grown by `grow` (a convex set).
bool RowInterval(const TCopperFigure &f, double grow, double Y, double &x0, double &x1) {
  const double r = f.Radius + grow;
  if (Y < f.Box.MinY - grow || Y > f.Box.MaxY + grow)
    return false;
  x0 = INFINITY;
  x1 = -INFINITY;
  for (int i = 0; i < f.N; ++i) {
    const TVec v = f.P[size_t(i)];
    const double dy = Y - v.Y;
    if (std::abs(dy) <= r) {
      const double h = std::sqrt(r * r - dy * dy);
      x0 = std::min(x0, v.X - h);
      x1 = std::max(x1, v.X + h);
    }
  }
  const int edges = f.N < 2 ? 0 : f.N == 2 ? 1 : f.N;
  for (int i = 0; i < edges; ++i) {
    const TVec a = f.P[size_t(i)], b = f.P[size_t((i + 1) % f.N)];
    const double dx = b.X - a.X, dy = b.Y - a.Y, len = std::hypot(dx, dy);
    if (len <= 0 || r <= 0)
      continue;
    const TVec n{-dy / len * r, dx / len * r};
    const TVec band[4] = {{a.X + n.X, a.Y + n.Y},
                          {b.X + n.X, b.Y + n.Y},
                          {b.X - n.X, b.Y - n.Y},
                          {a.X - n.X, a.Y - n.Y}};
    CrossConvex(band, 4, Y, x0, x1);
  }
  if (f.N >= 2)
    CrossConvex(f.P.data(), f.N, Y, x0, x1);
  return x0 <= x1;
}

// The inside of a filled polygon (nonzero winding) along the line y = Y.
void AreaRow(const std::vector<TVec> &poly, double Y, std::vector<TRun> &out) {
  std::vector<std::pair<double, int>> cross;
  for (size_t k = 0; k < poly.size(); ++k) {
    const TVec a = poly[k], b = poly[(k + 1) % poly.size()];
    if ((a.Y <= Y) == (b.Y <= Y))
      continue;
    const double x = a.X + (Y - a.Y) / (b.Y - a.Y) * (b.X - a.X);
    cross.emplace_back(x, a.Y <= Y ? 1 : -1);
  }
  std::sort(cross.begin(), cross.end());
  int winding = 0;
  double start = 0;
  for (auto [x, d] : cross) {
    const int before = winding;
    winding += d;
    if (before == 0 && winding != 0)
      start = x;
    else if (before != 0 && winding == 0)
      out.push_back(TRun{start, x});
  }
}

// Everything of the shape grown by `grow` along the row.
void ShapeRow(const TCopperShape &s, double grow, double Y, std::vector<TRun> &out) {
  for (const TCopperFigure &f : s.Figures) {
    double x0, x1;
    if (RowInterval(f, grow, Y, x0, x1))
      out.push_back(TRun{x0, x1});
  }
  for (size_t k = 0; k < s.Areas.size(); ++k)
    if (Y >= s.AreaBoxes[k].MinY && Y <= s.AreaBoxes[k].MaxY)
      AreaRow(s.Areas[k], Y, out);
}

class TPlaneCheck {
public:
  TPlaneCheck(const TDrcContext &ctx, int layer) : Ctx_(ctx), Layer_(layer) {
    const TObjektList &list = ctx.List;
    KeepOutShapes_.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
      const TObjekt &o = *list[i];
      if (o.Layer != layer)
        continue;
      if (IsKeepOut(o)) {
        TObjekt area;
        area.Typ = okZone;
        area.Dim3 = o.Dim3;
        area.Points = o.Points;
        KeepOutShapes_.push_back(std::make_unique<TCopperShape>(CopperShapeOf(area)));
        if (!KeepOutShapes_.back()->IsEmpty())
          Gaps_.push_back(TGap{int(i), 0, KeepOutShapes_.back().get()});
      } else if (IsConductor(o) && !ctx.Shapes[i].IsEmpty()) {
        if (o.Clearance > 0)
          Gaps_.push_back(TGap{int(i), double(o.Clearance), &ctx.Shapes[i]});
        else if (o.Clearance == 0)
          Sources_.push_back(int(i));
      }
    }
    // Drills of pads of the other side without a twin pass through the plane's layer.
    for (size_t i = 0; i < list.size(); ++i) {
      const TObjekt &o = *list[i];
      if (o.Typ == okPad && IsConductor(o) && o.Layer != layer && !o.Partner && o.Dim2 > 0)
        Holes_.push_back(int(i));
    }
    for (const TGap &g : Gaps_)
      Boxes_.push_back(OuterRect(g.Shape->Box, g.Grow));
    Indexes_.resize(static_cast<size_t>(ctx.Threads));
    Scratch_.resize(static_cast<size_t>(ctx.Threads));
  }

  void Run(std::vector<TViolation> &out) {
    if (Ctx_.Rules.MinClearance >= 0)
      CheckClearance(out);
    CheckHoles(out);
    if (Ctx_.Rules.PlaneChecks) {
      CheckSlivers(out);
      CheckIslands(out);
    }
  }

private:
  TDrcIndex &Index(int worker) {
    auto &index = Indexes_[size_t(worker)];
    if (!index) {
      index = std::make_unique<TDrcIndex>();
      index->Build(Boxes_);
    }
    return *index;
  }

  bool InGap(const TGap &g, TVec p) const {
    const double d = PointGap(*g.Shape, p, g.Grow + 1);
    return g.Grow > 0 ? d < g.Grow : d <= 0;
  }

  // Is the point plane copper: on the board and in no gap?
  bool IsPlane(TVec p, int worker) {
    if (p.X < 0 || p.X > Ctx_.Settings.Width || p.Y > 0 || p.Y < -double(Ctx_.Settings.Height))
      return false;
    std::vector<int> &near = Scratch_[size_t(worker)];
    Index(worker).QueryPoint(At(p), near);
    for (int k : near)
      if (InGap(Gaps_[size_t(k)], p))
        return false;
    return true;
  }

  // The plane keeps each object's own clearance; below the minimum that is a violation where
  // plane copper actually reaches the object.
  void CheckClearance(std::vector<TViolation> &out) {
    const double min = Ctx_.Rules.MinClearance;
    std::vector<std::vector<TViolation>> found(static_cast<size_t>(Ctx_.Threads));
    DrcParallelFor(Gaps_.size(), Ctx_.Threads, [&](size_t k, int w) {
      const TGap &g = Gaps_[k];
      if (g.Grow <= 0 || g.Grow >= min - kDrcTolerance)
        return;
      const auto &figs = g.Shape->Figures;
      const size_t step = std::max<size_t>(1, figs.size() / 64);
      for (size_t fi = 0; fi < figs.size(); fi += step) {
        const TCopperFigure &f = figs[fi];
        const double r = f.Radius + g.Grow + 0.5;
        for (int c = 0; c < f.N; ++c)
          for (int a = 0; a < 8; ++a) {
            const double t = a * std::numbers::pi / 4;
            const TVec p{f.P[size_t(c)].X + r * std::cos(t), f.P[size_t(c)].Y + r * std::sin(t)};
            if (IsPlane(p, w)) {
              found[size_t(w)].push_back(
                  TViolation{vkPlaneClearance, uint8_t(Layer_), g.Obj, -1, g.Grow, min, At(p)});
              return;
            }
          }
      }
    });
    for (auto &f : found)
      out.insert(out.end(), f.begin(), f.end());
  }

  // A foreign drill must keep its clearance from the plane too; plane copper over the hole
  // is drilled through. Measured along the direction where the plane comes nearest among the
  // sampled ones.
  void CheckHoles(std::vector<TViolation> &out) {
    std::vector<std::vector<TViolation>> found(static_cast<size_t>(Ctx_.Threads));
    std::vector<int> planeNets;
    for (int i : Sources_)
      planeNets.push_back(Ctx_.Nets[size_t(i)]);
    std::sort(planeNets.begin(), planeNets.end());
    DrcParallelFor(Holes_.size(), Ctx_.Threads, [&](size_t k, int w) {
      const TObjekt &pad = *Ctx_.List[size_t(Holes_[k])];
      if (std::binary_search(planeNets.begin(), planeNets.end(), Ctx_.Nets[size_t(Holes_[k])]))
        return; // the drill of the plane's own net
      const double required =
          Ctx_.Rules.MinClearance >= 0 ? Ctx_.Rules.MinClearance : pad.Clearance;
      const TVec c{double(pad.X), double(pad.Y)};
      const double drill = pad.Dim2;
      auto on = [&](double angle, double r) {
        return TVec{c.X + r * std::cos(angle), c.Y + r * std::sin(angle)};
      };
      double measured = -1;
      TVec at = c;
      if (IsPlane(c, w))
        measured = 0;
      for (int a = 0; a < 16 && measured < 0; ++a) {
        const double angle = a * std::numbers::pi / 8;
        if (IsPlane(on(angle, std::max(drill - 0.5, 0.0)), w)) {
          measured = 0;
          at = on(angle, drill);
        }
      }
      const double outer = drill + required - kDrcTolerance;
      for (int a = 0; a < 16 && measured < 0 && required > kDrcTolerance; ++a) {
        const double angle = a * std::numbers::pi / 8;
        if (!IsPlane(on(angle, outer), w))
          continue;
        double lo = drill, hi = outer; // plane at hi, none found at lo
        for (int step = 0; step < 12; ++step) {
          const double mid = (lo + hi) / 2;
          (IsPlane(on(angle, mid), w) ? hi : lo) = mid;
        }
        measured = hi - drill;
        at = on(angle, hi);
      }
      if (measured >= 0)
        found[size_t(w)].push_back(
            TViolation{vkHole, uint8_t(Layer_), Holes_[k], -1, measured, required, At(at)});
    });
    for (auto &f : found)
      out.insert(out.end(), f.begin(), f.end());
  }

  // Between two gaps d apart (0 < d < minimum width): the middle of the strip, if it is plane
  // copper, is a sliver of width at most d.
  bool SliverBetween(const TShapeGap &gap, double ga, double gb, int w, double &d, TVec &at) {
    const double len = gap.Distance;
    d = len - ga - gb;
    if (len <= 0 || d <= 0 || d >= Ctx_.Rules.MinWidth - kDrcTolerance)
      return false;
    const double t = (ga + d / 2) / len;
    at = TVec{gap.A.X + t * (gap.B.X - gap.A.X), gap.A.Y + t * (gap.B.Y - gap.A.Y)};
    return IsPlane(at, w);
  }

  void CheckSlivers(std::vector<TViolation> &out) {
    const double width = Ctx_.Rules.MinWidth;
    if (width <= 0)
      return;
    std::vector<std::vector<TViolation>> found(static_cast<size_t>(Ctx_.Threads));
    DrcParallelFor(Gaps_.size(), Ctx_.Threads, [&](size_t k, int w) {
      const TGap &g = Gaps_[k];
      std::vector<int> near;
      const TRect &b = Boxes_[k];
      const int32_t reach = int32_t(std::ceil(width)) + 1;
      Index(w).Query(TRect{Clamp32(int64_t(b.Left) - reach), Clamp32(int64_t(b.Top) - reach),
                           Clamp32(int64_t(b.Right) + reach), Clamp32(int64_t(b.Bottom) + reach)},
                     near);
      for (int m : near) {
        if (size_t(m) <= k)
          continue;
        const TGap &h = Gaps_[size_t(m)];
        TShapeGap gap;
        if (!ShapeGap(*g.Shape, *h.Shape, g.Grow + h.Grow + width, gap) || gap.Distance <= 0)
          continue;
        double d;
        TVec at;
        bool hit = SliverBetween(gap, g.Grow, h.Grow, w, d, at);
        // The nearest spot may be covered by a third gap while the strip goes on beside it:
        // the strip is also measured from the corners of g's figures near h. (Gaps that meet
        // leave no strip between them, only the corners where their outlines cross.)
        const bool strip = d > 0 && d < width;
        for (size_t fi = 0; strip && !hit && fi < g.Shape->Figures.size(); ++fi) {
          const TCopperFigure &f = g.Shape->Figures[fi];
          if (!f.Box.Near(h.Shape->Box, g.Grow + h.Grow + width))
            continue;
          for (int c = 0; c < f.N && !hit; ++c) {
            TCopperShape corner;
            corner.AddCapsule(f.P[size_t(c)], f.P[size_t(c)], f.Radius);
            TShapeGap cg;
            if (ShapeGap(corner, *h.Shape, g.Grow + h.Grow + width, cg))
              hit = SliverBetween(cg, g.Grow, h.Grow, w, d, at);
          }
        }
        if (hit)
          found[size_t(w)].push_back(
              TViolation{vkPlaneSliver, uint8_t(Layer_), g.Obj, h.Obj, d, width, At(at)});
      }
      // The strip between the gap and the board edge.
      const double W = Ctx_.Settings.Width, H = Ctx_.Settings.Height;
      for (const TCopperFigure &f : g.Shape->Figures)
        for (int c = 0; c < f.N; ++c) {
          const TVec v = f.P[size_t(c)];
          const double r = f.Radius + g.Grow;
          const double gaps[4] = {v.X - r, W - v.X - r, v.Y - r + H, -v.Y - r};
          const TVec mids[4] = {{(v.X - r) / 2, v.Y},
                                {(W + v.X + r) / 2, v.Y},
                                {v.X, (v.Y - r - H) / 2},
                                {v.X, (v.Y + r) / 2}};
          for (int e = 0; e < 4; ++e)
            if (gaps[e] > 0 && gaps[e] < width - kDrcTolerance && IsPlane(mids[e], w)) {
              found[size_t(w)].push_back(TViolation{vkPlaneSliver, uint8_t(Layer_), g.Obj, -1,
                                                    gaps[e], width, At(mids[e])});
              return;
            }
        }
    });
    // One report per pair (and per object at the edge): the narrowest.
    std::vector<TViolation> all;
    for (auto &f : found)
      all.insert(all.end(), f.begin(), f.end());
    std::sort(all.begin(), all.end(), [](const TViolation &a, const TViolation &b) {
      return std::tie(a.A, a.B, a.Measured) < std::tie(b.A, b.B, b.Measured);
    });
    for (size_t i = 0; i < all.size(); ++i)
      if (i == 0 || all[i].A != all[i - 1].A || all[i].B != all[i - 1].B)
        out.push_back(all[i]);
  }

  void CheckIslands(std::vector<TViolation> &out);

  const TDrcContext &Ctx_;
  int Layer_;
  std::vector<std::unique_ptr<TCopperShape>> KeepOutShapes_;
  std::vector<TGap> Gaps_;
  std::vector<int> Sources_; // objects joined to the plane (clearance 0)
  std::vector<int> Holes_;   // pads of the other side whose drill passes through the plane
  std::vector<TRect> Boxes_; // of the gaps
  std::vector<std::unique_ptr<TDrcIndex>> Indexes_;
  std::vector<std::vector<int>> Scratch_;
};

// Merges overlapping runs (sorted by start).
void MergeRuns(std::vector<TRun> &runs) {
  std::sort(runs.begin(), runs.end(), [](const TRun &a, const TRun &b) { return a.X0 < b.X0; });
  size_t n = 0;
  for (const TRun &r : runs) {
    if (n > 0 && r.X0 <= runs[n - 1].X1)
      runs[n - 1].X1 = std::max(runs[n - 1].X1, r.X1);
    else
      runs[n++] = r;
  }
  runs.resize(n);
}

void TPlaneCheck::CheckIslands(std::vector<TViolation> &out) {
  const double W = Ctx_.Settings.Width, H = Ctx_.Settings.Height;
  if (W <= 0 || H <= 0)
    return;
  // Rows a third of the minimum width apart (5 board units at least, at most 20,000 rows).
  const double pitch = std::max({5.0, Ctx_.Rules.MinWidth / 3.0, H / 20000.0});
  const size_t rows = size_t(std::ceil(H / pitch));
  std::vector<TRect> sourceBoxes;
  for (int i : Sources_)
    sourceBoxes.push_back(OuterRect(Ctx_.Shapes[size_t(i)].Box, 0));
  std::vector<std::unique_ptr<TDrcIndex>> sourceIndexes(static_cast<size_t>(Ctx_.Threads));

  std::vector<std::vector<TRun>> plane(rows);
  std::vector<std::vector<uint8_t>> joined(rows);
  DrcParallelFor(rows, Ctx_.Threads, [&](size_t r, int w) {
    const double Y = -H + (double(r) + 0.5) * pitch;
    const int32_t yi = int32_t(std::floor(Y));
    std::vector<int> near;
    Index(w).Query(TRect{-1, yi - 1, Clamp32(int64_t(W) + 1), yi + 2}, near);
    std::vector<TRun> cut;
    for (int k : near)
      ShapeRow(*Gaps_[size_t(k)].Shape, Gaps_[size_t(k)].Grow, Y, cut);
    MergeRuns(cut);
    // The board row minus the gaps.
    std::vector<TRun> &runs = plane[r];
    double x = 0;
    for (const TRun &c : cut) {
      if (c.X1 <= x)
        continue;
      if (c.X0 > x)
        runs.push_back(TRun{x, std::min(c.X0, W)});
      x = std::max(x, c.X1);
      if (x >= W)
        break;
    }
    if (x < W)
      runs.push_back(TRun{x, W});
    // Runs touched by copper of the plane's net.
    joined[r].assign(runs.size(), 0);
    auto &sindex = sourceIndexes[size_t(w)];
    if (!sindex) {
      sindex = std::make_unique<TDrcIndex>();
      sindex->Build(sourceBoxes);
    }
    sindex->Query(TRect{-1, yi - 1, Clamp32(int64_t(W) + 1), yi + 2}, near);
    std::vector<TRun> src;
    for (int k : near)
      ShapeRow(Ctx_.Shapes[size_t(Sources_[size_t(k)])], 0, Y, src);
    for (const TRun &s : src)
      for (size_t i = 0; i < runs.size(); ++i)
        if (runs[i].X0 <= s.X1 && s.X0 <= runs[i].X1)
          joined[r][i] = 1;
  });

  // Runs of neighbouring rows that overlap belong together.
  std::vector<size_t> first(rows + 1, 0);
  for (size_t r = 0; r < rows; ++r)
    first[r + 1] = first[r] + plane[r].size();
  std::vector<size_t> parent(first[rows]);
  std::iota(parent.begin(), parent.end(), size_t(0));
  auto find = [&](size_t i) {
    while (parent[i] != i)
      i = parent[i] = parent[parent[i]];
    return i;
  };
  for (size_t r = 0; r + 1 < rows; ++r) {
    const auto &a = plane[r], &b = plane[r + 1];
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
      if (a[i].X0 < b[j].X1 && b[j].X0 < a[i].X1) {
        const size_t p = find(first[r] + i), q = find(first[r + 1] + j);
        if (p != q)
          parent[std::max(p, q)] = std::min(p, q);
      }
      (a[i].X1 < b[j].X1) ? ++i : ++j;
    }
  }
  std::vector<uint8_t> rootJoined(parent.size(), 0);
  std::vector<double> area(parent.size(), 0);
  for (size_t r = 0; r < rows; ++r)
    for (size_t i = 0; i < plane[r].size(); ++i) {
      const size_t root = find(first[r] + i);
      rootJoined[root] |= joined[r][i];
      area[root] += (plane[r][i].X1 - plane[r][i].X0) * pitch;
    }
  for (size_t r = 0; r < rows; ++r)
    for (size_t i = 0; i < plane[r].size(); ++i) {
      const size_t id = first[r] + i;
      if (find(id) != id || rootJoined[id])
        continue;
      const TVec at{(plane[r][i].X0 + plane[r][i].X1) / 2, -H + (double(r) + 0.5) * pitch};
      out.push_back(TViolation{vkPlaneIsland, uint8_t(Layer_), -1, -1, area[id], 0, At(at)});
    }
}

} // namespace

void CheckGroundPlanes(const TDrcContext &ctx, std::vector<TViolation> &out) {
  for (int layer : {1, 3}) {
    if ((layer == 1 ? ctx.Settings.GroundPlane1 : ctx.Settings.GroundPlane2) == 0)
      continue;
    TPlaneCheck(ctx, layer).Run(out);
  }
}
