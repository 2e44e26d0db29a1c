// Unions of many regions: clusters of touching parts, and for many parts a tree of spatial
// halves whose merges hand only the contours near a seam to the clipping library.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "model/Region.h"
#include "model/RegionOverlay.h"
#include "model/ThreadPool.h"

namespace {

// Parts united in one clipping call at the leaves of UniteAll, and the largest cluster united
// in a single call.
constexpr size_t kUniteRun = 32;
constexpr size_t kOneCallParts = 64;
// Up to this many parts, UniteAll first splits them into clusters of touching boxes.
constexpr size_t kClusterParts = 1024;
// Levels of halving at the top of the tree of UniteAll for many parts, and below them the
// levels whose pieces are merged in one clipping call (sixteen pieces of about 150 parts, then
// sixteen runs: a contour near a seam goes through the clipping library once for four levels).
constexpr int kHalvings = 3;
constexpr int kMergeLevels = 4;
// Pairs of meeting contours per contour up to which the union is cut at the crossings.
constexpr size_t kOverlayPairsPerContour = 8;
// From this many parts on, the pieces of the first levels are united on the program's threads.
constexpr size_t kThreadParts = 4096;

// Levels of the tree whose pieces get threads: enough for about two pieces per CPU this process
// may run on, so that a piece that takes longer than its sibling leaves no CPU idle for long
// (the sixteen pieces below the halvings count as four levels).
int ThreadLevels() {
  const int cpus = std::min(UsableCpuCount(), TThreadPool::Shared().Threads());
  if (cpus <= 1)
    return 0;
  int levels = 0;
  for (int pieces = 1; pieces < 2 * cpus && levels < kHalvings + kMergeLevels; pieces <<= 1)
    ++levels;
  return levels;
}

TRect BoxOf(const TRegion::TContour &c) {
  TRect r{c[0].X, c[0].Y, c[0].X, c[0].Y};
  for (const TPoint &p : c) {
    r.Left = std::min(r.Left, p.X);
    r.Right = std::max(r.Right, p.X);
    r.Top = std::min(r.Top, p.Y);
    r.Bottom = std::max(r.Bottom, p.Y);
  }
  return r;
}

// Marks the contours of two regions whose boxes touch a contour box of the other region. Only
// contours that reach into the other region's extent are candidates; they are swept along the
// longer side of the extents' overlap, so each is compared with the few of the other region
// that span the same stretch.
void MarkMeeting(const std::vector<TRect> &boxesA, const TRect &boundsA,
                 const std::vector<TRect> &boxesB, const TRect &boundsB,
                 std::vector<uint8_t> &meetA, std::vector<uint8_t> &meetB) {
  const bool alongX =
      int64_t(std::min(boundsA.Right, boundsB.Right)) - std::max(boundsA.Left, boundsB.Left) >=
      int64_t(std::min(boundsA.Bottom, boundsB.Bottom)) - std::max(boundsA.Top, boundsB.Top);
  struct TEntry {
    int32_t Lo, Hi;
    uint32_t Index;
    uint8_t Side;
  };
  std::vector<TEntry> entries;
  auto collect = [&](const std::vector<TRect> &boxes, const TRect &other, uint8_t side) {
    for (size_t i = 0; i < boxes.size(); ++i)
      if (!RectsApart(boxes[i], other))
        entries.push_back(alongX ? TEntry{boxes[i].Left, boxes[i].Right, uint32_t(i), side}
                                 : TEntry{boxes[i].Top, boxes[i].Bottom, uint32_t(i), side});
  };
  collect(boxesA, boundsB, 0);
  collect(boxesB, boundsA, 1);
  std::sort(entries.begin(), entries.end(),
            [](const TEntry &a, const TEntry &b) { return a.Lo < b.Lo; });
  const std::vector<TRect> *boxes[2] = {&boxesA, &boxesB};
  std::vector<uint8_t> *meet[2] = {&meetA, &meetB};
  std::vector<TEntry> active[2];
  for (const TEntry &e : entries) {
    std::vector<TEntry> &others = active[1 - e.Side];
    std::erase_if(others, [&e](const TEntry &o) { return o.Hi < e.Lo; });
    const TRect &box = (*boxes[e.Side])[e.Index];
    for (const TEntry &o : others)
      if (!RectsApart(box, (*boxes[o.Side])[o.Index])) {
        (*meet[e.Side])[e.Index] = 1;
        (*meet[o.Side])[o.Index] = 1;
      }
    active[e.Side].push_back(e);
  }
}

} // namespace

// A region being built by UniteSplit: its contours with the box of each.
struct TRegion::TPiece {
  std::vector<TContour> Contours;
  std::vector<TRect> Boxes;
  TRect Bounds{};

  void Add(TContour &&c, const TRect &box) {
    Bounds = Contours.empty() ? box : Hull(Bounds, box);
    Contours.push_back(std::move(c));
    Boxes.push_back(box);
  }
  static TRect Hull(const TRect &a, const TRect &b) {
    return TRect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                 std::max(a.Bottom, b.Bottom)};
  }
};

// Many parts spread out, each meeting a few others: the union cut at the crossings of their
// contours, without the clipping library; nothing when they crowd together.
std::optional<TRegion> TRegion::UniteSpread(const std::vector<TRegion> &parts) {
  size_t count = 0;
  for (const TRegion &p : parts)
    count += p.IsEmpty() ? 0 : 1;
  if (count <= kClusterParts)
    return std::nullopt;
  std::vector<TOverlayContour> contours;
  for (const TRegion &p : parts)
    for (const TContour &c : p.Contours_)
      contours.push_back(TOverlayContour{c.data(), uint32_t(c.size())});
  auto u = OverlayUnion(contours, kOverlayPairsPerContour * contours.size());
  if (!u)
    return std::nullopt;
  TRegion g;
  g.SetContours(std::move(*u));
  return g;
}

TRegion TRegion::UniteAll(const std::vector<TRegion> &parts) {
  if (auto g = UniteSpread(parts))
    return std::move(*g);
  std::vector<TRegion> copy;
  copy.reserve(parts.size());
  for (const TRegion &p : parts)
    if (!p.IsEmpty())
      copy.push_back(p);
  return UniteAll(std::move(copy));
}

TRegion TRegion::UniteAll(std::vector<TRegion> &&parts) {
  std::erase_if(parts, [](const TRegion &p) { return p.IsEmpty(); });
  if (parts.empty())
    return TRegion();
  if (parts.size() == 1)
    return std::move(parts[0]);
  // Many parts: halves of halves, each united on its own and merged with its neighbours. A
  // merge passes the contours that meet nothing of the others by, so no clusters are needed.
  if (parts.size() > kClusterParts) {
    if (auto g = UniteSpread(parts))
      return std::move(*g);
    TPiece p = UniteSplit(parts, 0, parts.size(), kHalvings,
                          parts.size() >= kThreadParts ? ThreadLevels() : 0);
    TRegion g;
    g.Contours_ = std::move(p.Contours);
    g.Bounds_ = p.Bounds;
    return g;
  }
  // Clusters: parts linked by touching boxes (union-find over a sweep in x). Different clusters
  // share no point, so each is united on its own and the results are simply put together.
  const size_t n = parts.size();
  std::vector<size_t> byLeft(n), root(n);
  for (size_t i = 0; i < n; ++i)
    byLeft[i] = root[i] = i;
  std::sort(byLeft.begin(), byLeft.end(),
            [&parts](size_t a, size_t b) { return parts[a].Bounds_.Left < parts[b].Bounds_.Left; });
  auto find = [&root](size_t i) {
    while (root[i] != i)
      i = root[i] = root[root[i]];
    return i;
  };
  std::vector<size_t> active;
  for (size_t i : byLeft) {
    const TRect &b = parts[i].Bounds_;
    std::erase_if(active, [&](size_t j) { return parts[j].Bounds_.Right < b.Left; });
    for (size_t j : active)
      if (!RectsApart(b, parts[j].Bounds_))
        root[find(i)] = find(j);
    active.push_back(i);
  }
  std::vector<std::vector<TRegion>> clusters;
  std::vector<size_t> clusterOf(n, SIZE_MAX);
  for (size_t i = 0; i < n; ++i) {
    size_t &c = clusterOf[find(i)];
    if (c == SIZE_MAX) {
      c = clusters.size();
      clusters.emplace_back();
    }
    clusters[c].push_back(std::move(parts[i]));
  }
  TRegion g;
  for (auto &cluster : clusters) {
    TRegion u = UniteCluster(std::move(cluster));
    if (g.IsEmpty()) {
      g = std::move(u);
    } else {
      g.Contours_.insert(g.Contours_.end(), std::make_move_iterator(u.Contours_.begin()),
                         std::make_move_iterator(u.Contours_.end()));
      g.Bounds_ = UnionRect(g.Bounds_, u.Bounds_);
    }
  }
  return g;
}

TRegion TRegion::UniteCluster(std::vector<TRegion> &&parts) {
  if (parts.size() <= kOneCallParts)
    return UniteRun(parts, 0, parts.size());
  // A large cluster: pieces of neighbours, merged sixteen at a time.
  TPiece p = UniteSplit(parts, 0, parts.size(), 0, 0);
  TRegion g;
  g.Contours_ = std::move(p.Contours);
  g.Bounds_ = p.Bounds;
  return g;
}

TRegion TRegion::UniteRun(std::vector<TRegion> &parts, size_t first, size_t last) {
  if (last - first == 1)
    return std::move(parts[first]);
  // Only contours whose boxes touch a contour box of another part go to the clipping library;
  // the others enclose areas apart from every other part and are kept as they are (see Merge).
  struct TItem {
    TContour *Contour;
    TRect Box;
    size_t Part;
  };
  std::vector<TItem> items;
  for (size_t i = first; i < last; ++i) {
    std::vector<TContour> &cs = parts[i].Contours_;
    for (TContour &c : cs)
      items.push_back({&c, cs.size() == 1 ? parts[i].Bounds_ : BoxOf(c), i});
  }
  std::sort(items.begin(), items.end(),
            [](const TItem &a, const TItem &b) { return a.Box.Left < b.Box.Left; });
  std::vector<uint8_t> meet(items.size(), 0);
  for (size_t i = 0; i < items.size(); ++i)
    for (size_t j = i + 1; j < items.size() && items[j].Box.Left <= items[i].Box.Right; ++j)
      if (items[i].Part != items[j].Part && !RectsApart(items[i].Box, items[j].Box))
        meet[i] = meet[j] = 1;
  std::vector<TContour> kept, meeting;
  for (size_t i = 0; i < items.size(); ++i)
    (meet[i] ? meeting : kept).push_back(std::move(*items[i].Contour));
  if (!meeting.empty())
    for (TContour &c : UniteContours(std::move(meeting)))
      kept.push_back(std::move(c));
  TRegion g;
  g.SetContours(std::move(kept));
  return g;
}

TRegion::TPiece TRegion::PieceOf(TRegion &&g) {
  TPiece p;
  p.Contours.reserve(g.Contours_.size());
  p.Boxes.reserve(g.Contours_.size());
  for (TContour &c : g.Contours_) {
    const TRect box = BoxOf(c);
    p.Add(std::move(c), box);
  }
  return p;
}

TRegion::TPiece TRegion::Merge(std::vector<TPiece> &pieces) {
  // Only contours whose boxes touch a contour box of another piece go to the clipping library.
  // Any other contour keeps its area and its holes (which lie in its box) away from the other
  // pieces: it stays as it is, and the united contours leave room for it (a hole passed by is
  // filled in the clipping call's input and cut out again by the hole itself).
  std::vector<std::vector<uint8_t>> meet(pieces.size());
  for (size_t i = 0; i < pieces.size(); ++i)
    meet[i].assign(pieces[i].Contours.size(), 0);
  for (size_t i = 0; i < pieces.size(); ++i)
    for (size_t j = i + 1; j < pieces.size(); ++j)
      if (!pieces[i].Contours.empty() && !pieces[j].Contours.empty() &&
          !RectsApart(pieces[i].Bounds, pieces[j].Bounds))
        MarkMeeting(pieces[i].Boxes, pieces[i].Bounds, pieces[j].Boxes, pieces[j].Bounds, meet[i],
                    meet[j]);
  TPiece r;
  std::vector<TContour> meeting;
  for (size_t k = 0; k < pieces.size(); ++k) {
    TPiece &p = pieces[k];
    for (size_t i = 0; i < p.Contours.size(); ++i)
      if (meet[k][i])
        meeting.push_back(std::move(p.Contours[i]));
      else
        r.Add(std::move(p.Contours[i]), p.Boxes[i]);
  }
  if (!meeting.empty())
    for (TContour &c : UniteContours(std::move(meeting))) {
      const TRect box = BoxOf(c);
      r.Add(std::move(c), box);
    }
  return r;
}

void TRegion::SplitParts(std::vector<TRegion> &parts, size_t first, size_t last, int levels,
                         std::vector<std::pair<size_t, size_t>> &ranges) {
  if (levels == 0 || last - first <= kUniteRun) {
    ranges.emplace_back(first, last);
    return;
  }
  // Halves split at the median of the box centres across the longer side of their spread, so
  // neighbouring pieces share short, straight seams.
  int64_t loX = INT64_MAX, hiX = INT64_MIN, loY = INT64_MAX, hiY = INT64_MIN;
  for (size_t i = first; i < last; ++i) {
    const TRect &b = parts[i].Bounds_;
    loX = std::min(loX, int64_t(b.Left) + b.Right);
    hiX = std::max(hiX, int64_t(b.Left) + b.Right);
    loY = std::min(loY, int64_t(b.Top) + b.Bottom);
    hiY = std::max(hiY, int64_t(b.Top) + b.Bottom);
  }
  const bool alongX = hiX - loX >= hiY - loY;
  const size_t mid = first + (last - first) / 2;
  std::nth_element(parts.begin() + first, parts.begin() + mid, parts.begin() + last,
                   [alongX](const TRegion &a, const TRegion &b) {
                     return alongX ? int64_t(a.Bounds_.Left) + a.Bounds_.Right <
                                         int64_t(b.Bounds_.Left) + b.Bounds_.Right
                                   : int64_t(a.Bounds_.Top) + a.Bounds_.Bottom <
                                         int64_t(b.Bounds_.Top) + b.Bounds_.Bottom;
                   });
  SplitParts(parts, first, mid, levels - 1, ranges);
  SplitParts(parts, mid, last, levels - 1, ranges);
}

TRegion::TPiece TRegion::UniteSplit(std::vector<TRegion> &parts, size_t first, size_t last,
                                    int halvings, int threadLevels) {
  if (last - first <= kUniteRun)
    return PieceOf(UniteRun(parts, first, last));
  std::vector<std::pair<size_t, size_t>> ranges;
  // Halves at the top (the merges there wait for all below, and one seam is the shortest
  // work), sixteenths below (fewer calls: a contour near a seam goes through once for four
  // levels).
  const int levels = halvings > 0 ? 1 : kMergeLevels;
  SplitParts(parts, first, last, levels, ranges);
  std::vector<TPiece> pieces(ranges.size());
  const std::function<void(size_t)> unite = [&](size_t k) {
    pieces[k] =
        UniteSplit(parts, ranges[k].first, ranges[k].second, halvings - 1, threadLevels - levels);
  };
  if (threadLevels > 0) {
    // The pieces cover disjoint ranges of parts: they are united on the program's threads (all
    // on this one when the pool has no workers). The tree does not depend on it.
    TThreadPool::Shared().ForEach(ranges.size(), unite);
  } else {
    for (size_t k = 0; k < ranges.size(); ++k)
      unite(k);
  }
  return Merge(pieces);
}
