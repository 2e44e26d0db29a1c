#include "routing/DesignRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <thread>
#include <tuple>
#include <unordered_map>

#if defined(__linux__)
#include <sched.h>
#endif

#include "model/Rounding.h"
#include "routing/DrcContext.h"
#include "routing/DrcIndex.h"
#include "routing/DrcNets.h"
#include "routing/DrcParallel.h"

namespace {

// One piece of copper on one layer: an object's own copper, or the drill hole of a pad
// without a twin, on the other side's copper layer.
struct TEntry {
  int Obj = -1;
  uint8_t Layer = 0;
  bool Hole = false;
  const TCopperShape *Shape = nullptr;
};

TRect OuterRect(const TBox &b) {
  auto lo = [](double v) { return int32_t(std::clamp(std::floor(v), -2.0e9, 2.0e9)); };
  auto hi = [](double v) { return int32_t(std::clamp(std::ceil(v), -2.0e9, 2.0e9)); };
  return TRect{lo(b.MinX), lo(b.MinY), hi(b.MaxX), hi(b.MaxY)};
}

TRect Grow(const TRect &r, int32_t d) {
  return TRect{Clamp32(int64_t(r.Left) - d), Clamp32(int64_t(r.Top) - d),
               Clamp32(int64_t(r.Right) + d), Clamp32(int64_t(r.Bottom) + d)};
}

TPoint At(TVec p) { return TPoint{Clamp32(rnd64(p.X)), Clamp32(rnd64(p.Y))}; }

TPoint Mid(TVec a, TVec b) { return At(TVec{(a.X + b.X) / 2, (a.Y + b.Y) / 2}); }

// The pad whose twin carries the same ring and drill is reported once, at the first of the two.
bool ReportedByTwin(const TObjektList &list, size_t i, const std::vector<int> &twin) {
  const int t = twin[i];
  if (t < 0 || size_t(t) > i)
    return false;
  const TObjekt &a = *list[i], &b = *list[size_t(t)];
  return a.Dim1 == b.Dim1 && a.Dim2 == b.Dim2;
}

// Clearance pairs on the same layer. The required clearance of a pair is the larger of the two
// objects' (or the global minimum): each pair is measured from the entry with the larger one
// (the earlier entry when equal), which searches around itself only as far as its own.
void CheckClearances(const TDrcContext &ctx, const std::vector<TEntry> &entries,
                     std::vector<TViolation> &out) {
  const TDesignRules &rules = ctx.Rules;
  std::vector<TRect> boxes(entries.size());
  std::vector<int32_t> own(entries.size());
  for (size_t k = 0; k < entries.size(); ++k) {
    boxes[k] = OuterRect(entries[k].Shape->Box);
    own[k] = std::max(rules.MinClearance >= 0 ? rules.MinClearance
                                              : ctx.List[size_t(entries[k].Obj)]->Clearance,
                      0);
  }

  const int threads = ctx.Threads;
  std::vector<std::unique_ptr<TDrcIndex>> indexes(static_cast<size_t>(threads));
  std::vector<std::vector<int>> near(static_cast<size_t>(threads));
  std::vector<std::vector<TViolation>> found(static_cast<size_t>(threads));
  DrcParallelFor(entries.size(), threads, [&](size_t k, int w) {
    auto &index = indexes[size_t(w)];
    if (!index) {
      index = std::make_unique<TDrcIndex>();
      index->Build(boxes);
    }
    const TEntry &e = entries[k];
    const int netA = ctx.Nets[size_t(e.Obj)];
    index->Query(Grow(boxes[k], own[k] + 1), near[size_t(w)]);
    for (int m : near[size_t(w)]) {
      if (own[size_t(m)] > own[k] || (own[size_t(m)] == own[k] && size_t(m) <= k))
        continue;
      const TEntry &f = entries[size_t(m)];
      if (f.Layer != e.Layer || (e.Hole && f.Hole) || f.Obj == e.Obj ||
          ctx.Nets[size_t(f.Obj)] == netA)
        continue;
      const double required = own[k];
      TShapeGap gap;
      if (!ShapeGap(*e.Shape, *f.Shape, required, gap))
        continue;
      if (gap.Distance > 0 && gap.Distance >= required - kDrcTolerance)
        continue;
      TViolation v;
      v.Kind = e.Hole || f.Hole ? vkHole : vkClearance;
      v.Layer = e.Layer;
      // The copper first, the pad whose hole it is second; else in list order.
      v.A = e.Hole ? f.Obj : f.Hole ? e.Obj : std::min(e.Obj, f.Obj);
      v.B = e.Hole ? e.Obj : f.Hole ? f.Obj : std::max(e.Obj, f.Obj);
      v.Measured = gap.Distance;
      v.Required = required;
      v.Position = Mid(gap.A, gap.B);
      found[size_t(w)].push_back(v);
    }
  });
  for (auto &f : found)
    out.insert(out.end(), f.begin(), f.end());
}

void CheckWidths(const TDrcContext &ctx, std::vector<TViolation> &out) {
  const int32_t min = ctx.Rules.MinWidth;
  for (size_t i = 0; i < ctx.List.size(); ++i) {
    const TObjekt &o = *ctx.List[i];
    if (!IsConductor(o) || ctx.Shapes[i].IsEmpty())
      continue;
    int32_t width = -1;
    TPoint at{o.X, o.Y};
    switch (o.Typ) {
    case okTrack:
      width = o.Dim3;
      at = o.Points.front();
      break;
    case okLine:
      width = o.Dim3;
      break;
    case okText:
      for (const auto &s : o.Strokes)
        if (s && s->Typ == okTrack && s->Points.size() >= 2 && (width < 0 || s->Dim3 < width)) {
          width = s->Dim3;
          at = s->Points.front();
        }
      break;
    case okCircle: {
      const int32_t inner = std::clamp(o.Dim2, 0, o.Dim1);
      if (inner > 0 || o.Angle != o.Dim3) {
        width = o.Dim1 - inner;
        at = At(ctx.Shapes[i].Figures.front().P[0]);
      }
      break;
    }
    default:
      break;
    }
    if (width >= 0 && width < min)
      out.push_back(TViolation{vkWidth, o.Layer, int32_t(i), -1, double(width), double(min), at});
  }
}

void CheckPads(const TDrcContext &ctx, std::vector<TViolation> &out) {
  const TObjektList &list = ctx.List;
  std::unordered_map<const TObjekt *, int> index;
  for (size_t i = 0; i < list.size(); ++i)
    index.emplace(list[i].get(), int(i));
  std::vector<int> twin(list.size(), -1);
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i]->Typ == okPad && list[i]->Partner) {
      auto it = index.find(list[i]->Partner);
      twin[i] = it == index.end() ? -1 : it->second;
    }
  for (size_t i = 0; i < list.size(); ++i) {
    const TObjekt &o = *list[i];
    if (o.Typ != okPad || !IsConductor(o) || o.Dim2 <= 0 || ReportedByTwin(list, i, twin))
      continue;
    const TPoint at{o.X, o.Y};
    if (o.Dim1 > o.Dim2 && o.Dim1 - o.Dim2 < ctx.Rules.MinRing)
      out.push_back(TViolation{vkRing, o.Layer, int32_t(i), -1, double(o.Dim1 - o.Dim2),
                               double(ctx.Rules.MinRing), at});
    if (2.0 * o.Dim2 < ctx.Rules.MinDrill)
      out.push_back(TViolation{vkDrill, o.Layer, int32_t(i), -1, 2.0 * o.Dim2,
                               double(ctx.Rules.MinDrill), at});
  }
}

void CheckEdge(const TDrcContext &ctx, std::vector<TViolation> &out) {
  const double w = ctx.Settings.Width, h = ctx.Settings.Height, min = ctx.Rules.EdgeDistance;
  for (size_t i = 0; i < ctx.List.size(); ++i) {
    const TCopperShape &s = ctx.Shapes[i];
    if (!IsConductor(*ctx.List[i]) || s.IsEmpty())
      continue;
    const TBox &b = s.Box;
    const double cx = (b.MinX + b.MaxX) / 2, cy = (b.MinY + b.MaxY) / 2;
    // Distances to the left, right, lower and upper edge with the nearest point of the box.
    const std::tuple<double, double, double> sides[] = {{b.MinX, b.MinX, cy},
                                                        {w - b.MaxX, b.MaxX, cy},
                                                        {b.MinY + h, cx, b.MinY},
                                                        {-b.MaxY, cx, b.MaxY}};
    const auto &nearest =
        *std::min_element(std::begin(sides), std::end(sides), [](const auto &p, const auto &q) {
          return std::get<0>(p) < std::get<0>(q);
        });
    const double d = std::get<0>(nearest);
    if (d < min - kDrcTolerance)
      out.push_back(TViolation{vkEdge, ctx.List[i]->Layer, int32_t(i), -1, std::max(d, 0.0), min,
                               At(TVec{std::get<1>(nearest), std::get<2>(nearest)})});
  }
}

std::string Mm(double units) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", units / 100.0);
  std::string s = buf;
  while (s.size() > 1 && s.back() == '0' && s[s.size() - 2] != '.')
    s.pop_back();
  return s;
}

} // namespace

int AvailableThreads() { return UsableCpuCount(); }

std::vector<TViolation> CheckDesignRules(const TObjektList &list, const TBoardSettings &settings,
                                         const TDesignRules &rules) {
  TDrcContext ctx{list, settings, rules, 1, {}, {}};
  ctx.Threads = rules.Threads > 0 ? rules.Threads : AvailableThreads();
  ctx.Shapes.resize(list.size());
  DrcParallelFor(list.size(), ctx.Threads, [&](size_t i, int) {
    if (IsConductor(*list[i]))
      ctx.Shapes[i] = CopperShapeOf(*list[i]);
  });
  ctx.Nets = CopperNets(list, settings.GroundPlane1 != 0, settings.GroundPlane2 != 0, ctx.Shapes,
                        ctx.Threads);

  // Holes of pads without a twin: the drill passes through the other side's copper.
  std::vector<TCopperShape> holes(list.size());
  std::vector<TEntry> entries;
  entries.reserve(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    const TObjekt &o = *list[i];
    if (!IsConductor(o))
      continue;
    if (!ctx.Shapes[i].IsEmpty())
      entries.push_back(TEntry{int(i), o.Layer, false, &ctx.Shapes[i]});
    if (o.Typ == okPad && !o.Partner && o.Dim2 > 0) {
      holes[i] = HoleShapeOf(o);
      entries.push_back(TEntry{int(i), OtherSideLayer(o.Layer), true, &holes[i]});
    }
  }

  std::vector<TViolation> out;
  CheckClearances(ctx, entries, out);
  CheckWidths(ctx, out);
  CheckPads(ctx, out);
  CheckEdge(ctx, out);
  CheckGroundPlanes(ctx, out);
  std::sort(out.begin(), out.end(), [](const TViolation &a, const TViolation &b) {
    return std::tie(a.Kind, a.A, a.B, a.Layer, a.Position.X, a.Position.Y) <
           std::tie(b.Kind, b.A, b.B, b.Layer, b.Position.X, b.Position.Y);
  });
  return out;
}

std::vector<TViolation> CheckDesignRules(const TDocument &doc, const TDesignRules &rules) {
  if (!doc.CurObjects)
    return {};
  return CheckDesignRules(*doc.CurObjects, doc.Cur, rules);
}

const char *ViolationKindName(TViolationKind kind) {
  switch (kind) {
  case vkClearance:
    return "clearance";
  case vkHole:
    return "hole";
  case vkWidth:
    return "width";
  case vkRing:
    return "ring";
  case vkDrill:
    return "drill";
  case vkEdge:
    return "edge";
  case vkPlaneClearance:
    return "plane-clearance";
  case vkPlaneSliver:
    return "plane-sliver";
  case vkPlaneIsland:
    return "plane-island";
  }
  return "?";
}

TBiText DescribeViolation(const TViolation &v) {
  const std::string m = Mm(v.Measured) + " mm", r = Mm(v.Required) + " mm";
  const std::string a = "#" + std::to_string(v.A), b = "#" + std::to_string(v.B);
  switch (v.Kind) {
  case vkClearance:
    if (v.Measured <= 0)
      return {"Kupfer von " + a + " und " + b + " überlappt (Abstand " + r + " gefordert)",
              "copper of " + a + " and " + b + " overlaps (clearance " + r + " required)"};
    return {"Abstand " + m + " < " + r + " zwischen " + a + " und " + b,
            "clearance " + m + " < " + r + " between " + a + " and " + b};
  case vkHole:
    if (v.B < 0 && v.Measured <= 0)
      return {"Masse über der Bohrung von " + a + " (Abstand " + r + " gefordert)",
              "ground plane over the drill hole of " + a + " (clearance " + r + " required)"};
    if (v.Measured <= 0)
      return {"Kupfer von " + a + " über der Bohrung von " + b + " (Abstand " + r + " gefordert)",
              "copper of " + a + " over the drill hole of " + b + " (clearance " + r +
                  " required)"};
    if (v.B < 0)
      return {"Abstand der Masse " + m + " < " + r + " zur Bohrung von " + a,
              "ground plane clearance " + m + " < " + r + " to the drill hole of " + a};
    return {"Abstand " + m + " < " + r + " von " + a + " zur Bohrung von " + b,
            "clearance " + m + " < " + r + " from " + a + " to the drill hole of " + b};
  case vkWidth:
    return {"Breite " + m + " < " + r + " bei " + a, "width " + m + " < " + r + " of " + a};
  case vkRing:
    return {"Restring " + m + " < " + r + " bei " + a, "ring " + m + " < " + r + " of " + a};
  case vkDrill:
    return {"Bohrung " + m + " < " + r + " bei " + a, "drill " + m + " < " + r + " of " + a};
  case vkEdge:
    return {"Randabstand " + m + " < " + r + " bei " + a,
            "edge distance " + m + " < " + r + " of " + a};
  case vkPlaneClearance:
    return {"Abstand der Masse " + m + " < " + r + " zu " + a,
            "ground plane clearance " + m + " < " + r + " around " + a};
  case vkPlaneSliver:
    if (v.B < 0)
      return {"Massesteg " + m + " < " + r + " zwischen " + a + " und dem Platinenrand",
              "ground plane sliver " + m + " < " + r + " between " + a + " and the board edge"};
    return {"Massesteg " + m + " < " + r + " zwischen " + a + " und " + b,
            "ground plane sliver " + m + " < " + r + " between " + a + " and " + b};
  case vkPlaneIsland: {
    const std::string area = Mm(v.Measured / 100.0) + " mm²";
    return {"Masseinsel ohne Anschluss (" + area + ")",
            "ground plane island connected to nothing (" + area + ")"};
  }
  }
  return {"?", "?"};
}
