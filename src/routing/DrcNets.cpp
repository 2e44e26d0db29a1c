#include "routing/DrcNets.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <unordered_map>
#include <utility>

#include "routing/Connectivity.h"
#include "routing/DrcParallel.h"
#include "model/HitTest.h"

namespace {

class TUnionFind {
public:
  explicit TUnionFind(size_t n) : Parent_(n) { std::iota(Parent_.begin(), Parent_.end(), 0); }
  int Find(int i) {
    while (Parent_[size_t(i)] != i) {
      Parent_[size_t(i)] = Parent_[size_t(Parent_[size_t(i)])];
      i = Parent_[size_t(i)];
    }
    return i;
  }
  // The smaller index becomes the root, so a net's number is its smallest member.
  void Join(int a, int b) {
    a = Find(a);
    b = Find(b);
    if (a != b)
      Parent_[size_t(std::max(a, b))] = std::min(a, b);
  }

private:
  std::vector<int> Parent_;
};

// How far the copper shape may lie outside the outline region the touch rule tests, beyond the
// rounding of polygon corners; negative: the shape says nothing about the region.
double RegionExcess(const TObjekt &o, const TCopperShape &s) {
  if (s.IsEmpty())
    return -1; // a bare hole still has its outline region
  if (o.Typ == okCircle && o.Filled)
    return -1; // the region is the filled disc or sector
  if (o.Typ == okPad && (o.PadForm == 5 || o.PadForm == 8))
    return 0.15 * o.Dim1; // the region rounds the corners the octagon cuts
  return 0;
}

} // namespace

bool IsConductor(const TObjekt &o) { return IsCopper(o.Layer) && !IsKeepOut(o); }

std::vector<int> CopperNets(const TObjektList &list, bool groundPlane1, bool groundPlane2,
                            const std::vector<TCopperShape> &shapes, int threads) {
  const size_t n = list.size();
  threads = std::max(threads, 1);
  std::vector<double> excess(n);
  for (size_t i = 0; i < n; ++i)
    excess[i] = RegionExcess(*list[i], shapes[i]);

  // Every worker asks its own tracer (regions are built on demand and cached per tracer).
  std::vector<std::unique_ptr<TNetTracer>> tracers(static_cast<size_t>(threads));
  std::vector<std::vector<std::pair<int, int>>> edges(static_cast<size_t>(threads));
  std::vector<std::vector<int>> ground(static_cast<size_t>(threads));
  std::vector<std::vector<int>> scratch(static_cast<size_t>(threads));
  DrcParallelFor(n, threads, [&](size_t ui, int w) {
    const int i = int(ui);
    const TObjekt &o = *list[ui];
    if (!IsConductor(o))
      return;
    auto &tracer = tracers[size_t(w)];
    if (!tracer)
      tracer = std::make_unique<TNetTracer>(list, groundPlane1, groundPlane2);
    std::vector<int> &near = scratch[size_t(w)];
    tracer->Index().Query(tracer->Bounds()[ui], near);
    for (int j : near) {
      if (j <= i || list[size_t(j)]->Layer != o.Layer || !IsConductor(*list[size_t(j)]))
        continue;
      if (excess[ui] >= 0 && excess[size_t(j)] >= 0) {
        // Region corners lie within a unit of the copper's outline; copper clearly apart
        // cannot share region area.
        const double slack = 2.0 + excess[ui] + excess[size_t(j)];
        TShapeGap gap;
        if (!ShapeGap(shapes[ui], shapes[size_t(j)], slack, gap) || gap.Distance > slack)
          continue;
      }
      if (tracer->Touches(i, j))
        edges[size_t(w)].emplace_back(i, j);
    }
    if (tracer->OnGroundPlane(i))
      ground[size_t(w)].push_back(i);
  });

  // The tracers' cached regions are many small blocks: they are freed on all threads.
  DrcParallelFor(
      tracers.size(), threads, [&](size_t k, int) { tracers[k].reset(); }, 1);

  TUnionFind sets(n);
  for (const auto &e : edges)
    for (auto [a, b] : e)
      sets.Join(a, b);
  int groundRoot[2] = {-1, -1};
  for (const auto &g : ground)
    for (int i : g) {
      int &root = groundRoot[list[size_t(i)]->Layer == 1 ? 0 : 1];
      if (root < 0)
        root = i;
      else
        sets.Join(root, i);
    }
  std::unordered_map<const TObjekt *, int> index;
  index.reserve(n);
  for (size_t i = 0; i < n; ++i)
    index.emplace(list[i].get(), int(i));
  for (size_t i = 0; i < n; ++i) {
    const TObjekt &o = *list[i];
    if (o.Typ != okPad || !o.Partner || !IsConductor(o))
      continue;
    auto it = index.find(o.Partner);
    if (it != index.end() && IsConductor(*o.Partner))
      sets.Join(int(i), it->second);
  }
  std::vector<int> net(n, -1);
  for (size_t i = 0; i < n; ++i)
    if (IsConductor(*list[i]))
      net[i] = sets.Find(int(i));
  return net;
}
