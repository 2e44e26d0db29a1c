#include "editing/AreaTool.h"

#include <algorithm>

#include "editing/Create.h"
#include "editing/ToolMachine.h"

TObjekt &TAreaTool::Create(TToolMachine &m) { return CreateZone(m.Doc(), m.Tools()); }

bool TAreaTool::Closes(const TObjekt &o, TPoint c) const {
  return o.Points.size() > 1 && c == o.Points.front();
}

bool TAreaTool::Keep(TObjekt &o) const {
  if (o.Points.empty())
    return false;
  // A right-click closes the outline with its first corner.
  if (o.Points.size() < 2 || o.Points.back() != o.Points.front())
    AddPoint(o, o.Points.front());
  return Encloses(o);
}

bool TAreaTool::Encloses(const TObjekt &area) {
  const std::vector<TPoint> &p = area.Points;
  if (p.size() <= 3)
    return false;
  const auto differs = [&](auto coord) {
    return std::any_of(p.begin(), p.end(), [&](TPoint q) { return coord(q) != coord(p[0]); });
  };
  return differs([](TPoint q) { return q.X; }) && differs([](TPoint q) { return q.Y; });
}
