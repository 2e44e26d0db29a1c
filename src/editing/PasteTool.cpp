#include "editing/PasteTool.h"

#include <QtCore/qnamespace.h>
#include <algorithm>
#include <cmath>

#include "editing/EditCommands.h"
#include "editing/EditResult.h"
#include "editing/ToolMachine.h"
#include "model/Common.h"
#include "model/Geometry.h"
#include "model/Rounding.h"

namespace {

TRubberFigure BoxFigure(TRubberKind kind, const TRect &box) {
  return TRubberFigure{kind, {{box.Left, box.Top}, {box.Right, box.Bottom}}, 0};
}

TRubberFigures Translated(const TRubberFigures &figures, TPoint offset) {
  TRubberFigures moved = figures;
  for (TRubberFigure &f : moved)
    for (TPoint &p : f.Points)
      p = TPoint{Clamp32(int64_t(p.X) + offset.X), Clamp32(int64_t(p.Y) + offset.Y)};
  return moved;
}

// d brought into [min, max]; where min > max (a span wider than the board) min wins, so the
// span's low end lies on the board's low edge.
int64_t ClampShift(int64_t d, int64_t min, int64_t max) { return std::max(std::min(d, max), min); }

} // namespace

void AppendObjectFigures(TRubberFigures &figures, const TObjekt &o) {
  switch (o.Typ) {
  case okTrack:
    if (!o.Points.empty())
      figures.push_back(TRubberFigure{rkPolyline, o.Points, std::max(o.Dim3, 0)});
    return;
  case okZone:
    if (!o.Points.empty())
      figures.push_back(TRubberFigure{rkPolygon, o.Points, 0});
    return;
  case okLine:
    figures.push_back(
        TRubberFigure{rkPolyline, {{o.X, o.Y}, {o.Dim1, o.Dim2}}, std::max(o.Dim3, 0)});
    return;
  case okText:
    // The strokes are what the text looks like; without any, its box stands for it.
    if (!o.Strokes.empty()) {
      for (const auto &s : o.Strokes)
        if (!s->Points.empty())
          figures.push_back(TRubberFigure{rkPolyline, s->Points, 0});
      return;
    }
    break;
  case okPad:
    if (o.PadForm == 1) {
      figures.push_back(BoxFigure(rkEllipse, OutlineBox(o)));
      return;
    }
    break;
  case okCircle:
    figures.push_back(BoxFigure(rkEllipse, OutlineBox(o)));
    return;
  default:
    break;
  }
  const TRect box = OutlineBox(o);
  if (!box.IsEmpty())
    figures.push_back(BoxFigure(rkRect, box));
}

void TPasteTool::Activate(TToolMachine &m) {
  Bounds_ = TRect{};
  Figures_.clear();
  Shown_ = false;
  Offset_ = TPoint{};
  for (const auto &o : m.Doc().Clipboard) {
    UniteOutlineBox(Bounds_, *o);
    AppendObjectFigures(Figures_, *o);
  }
  const TPoint centre{Clamp32((int64_t(Bounds_.Left) + Bounds_.Right) / 2),
                      Clamp32((int64_t(Bounds_.Top) + Bounds_.Bottom) / 2)};
  Reference_ = m.Host().SnapToGrid(centre);
}

void TPasteTool::Cancel(TToolMachine &) { Shown_ = false; }

TPoint TPasteTool::OffsetFor(TToolMachine &m, const TToolEvent &e) const {
  TToolHost &host = m.Host();
  const TPoint p = e.Ctrl() ? e.Board : host.SnapToGrid(e.Board);
  const TBoardSettings &board = m.Doc().Cur;
  // Offsets that keep the clipboard's box on the board.
  const int64_t xMin = -int64_t(Bounds_.Left), xMax = int64_t(board.Width) - Bounds_.Right;
  const int64_t yMin = -int64_t(board.Height) - Bounds_.Top, yMax = -int64_t(Bounds_.Bottom);
  const TPoint clamped{Clamp32(ClampShift(int64_t(p.X) - Reference_.X, xMin, xMax)),
                       Clamp32(ClampShift(int64_t(p.Y) - Reference_.Y, yMin, yMax))};
  if (e.Ctrl())
    return clamped;
  // The offset is rounded, not the objects: they keep their distances to the grid. Where the
  // rounding would carry them over the board's edge, the grid point one step inside is taken,
  // and the exact clamp where the board leaves no room for one.
  const double grid = std::max(m.Doc().Cur.Grid, 1.0);
  auto onGrid = [&host](int64_t v) { return int64_t(host.SnapToGrid({Clamp32(v), 0}).X); };
  auto inward = [&](int64_t exact, int64_t min, int64_t max) {
    int64_t r = onGrid(exact);
    if (r > max)
      r = onGrid(r - int64_t(std::llround(grid)));
    else if (r < min)
      r = onGrid(r + int64_t(std::llround(grid)));
    return Clamp32(r >= min && r <= max ? r : exact);
  };
  return TPoint{inward(clamped.X, xMin, xMax), inward(clamped.Y, yMin, yMax)};
}

void TPasteTool::ShowAt(TToolMachine &m, TPoint offset) {
  if (Shown_ && offset == Offset_)
    return;
  Shown_ = true;
  Offset_ = offset;
  m.ShowRubber(Translated(Figures_, offset));
}

void TPasteTool::Move(TToolMachine &m, const TToolEvent &e) {
  m.Host().AutoScroll(e.Screen);
  ShowAt(m, OffsetFor(m, e));
}

void TPasteTool::Press(TToolMachine &m, const TToolEvent &e) {
  if (e.Button == tbRight) {
    m.SetMode(tmStandard);
    return;
  }
  if (e.Button != tbLeft)
    return;
  TDocument &doc = m.Doc();
  // A click without a move before it pastes where the click is.
  doc.PasteOffset = Shown_ ? Offset_ : OffsetFor(m, e);
  m.ClearRubber();
  if (EditPaste(doc))
    if (const TObjektList *list = CurrentObjects(doc))
      m.Host().Invalidate(SelectionArea(*list));
  m.SetMode(tmStandard);
}

bool TPasteTool::Key(TToolMachine &m, const TToolEvent &e) {
  if (e.Kind != teKeyDown || e.Key != Qt::Key_Escape)
    return false;
  m.SetMode(tmStandard);
  return true;
}

void StartPasting(TToolMachine &m) {
  if (m.Mode() == tmPaste) {
    m.Cancel();
    m.Current().Activate(m);
    return;
  }
  m.SetMode(tmPaste);
}
