#include "editing/PadTool.h"

#include <cmath>

#include "editing/Create.h"
#include "editing/ToolMachine.h"
#include "editing/UndoStep.h"
#include "model/Common.h"
#include "model/Geometry.h"
#include "model/Outline.h"

namespace {
// An octagon with its corners cut at 45 degrees, inside the rectangle of half sizes hw, hh whose
// shorter half size is r.
std::vector<TPoint> Octagon(TPoint c, int32_t hw, int32_t hh, int32_t r) {
  const int32_t cut = int32_t(std::lround(r * (1.0 - std::tan(std::acos(-1.0) / 8))));
  return {{c.X + hw, c.Y + hh - cut}, {c.X + hw - cut, c.Y + hh}, {c.X - hw + cut, c.Y + hh},
          {c.X - hw, c.Y + hh - cut}, {c.X - hw, c.Y - hh + cut}, {c.X - hw + cut, c.Y - hh},
          {c.X + hw - cut, c.Y - hh}, {c.X + hw, c.Y - hh + cut}};
}
} // namespace

TRubberFigures PadPreview(TPoint centre, int32_t outerRadius, int32_t drillRadius, uint8_t shape,
                          uint32_t colour) {
  TRubberFigures out;
  const int32_t r = outerRadius;
  auto add = [&](TRubberKind kind, std::vector<TPoint> points) {
    TRubberFigure f{kind, std::move(points), 0};
    f.Color = colour;
    out.push_back(std::move(f));
  };
  switch (shape) {
  case 2:
    add(rkPolygon, Octagon(centre, r, r, r));
    break;
  case 5:
    add(rkPolygon, Octagon(centre, 2 * r, r, r));
    break;
  case 8:
    add(rkPolygon, Octagon(centre, r, 2 * r, r));
    break;
  default: {
    const auto pad = NewPad(centre, outerRadius, drillRadius, lyCopper1, shape);
    const TRegion outline = OutlineRegion(*pad);
    for (const TRegion::TContour &c : outline.Contours())
      add(rkPolygon, c);
    break;
  }
  }
  if (drillRadius > 0)
    add(rkEllipse, {{centre.X - drillRadius, centre.Y - drillRadius},
                    {centre.X + drillRadius, centre.Y + drillRadius}});
  return out;
}

void TPadTool::Activate(TToolMachine &m) {
  DeselectAll(m.Doc());
  ShowHint(m, Smd_ ? hiSmdPad : hiPad);
}

void TPadTool::ShowPreview(TToolMachine &m, TPoint at) {
  const TToolState &t = m.Tools();
  if (Smd_) {
    const int32_t hw = t.Tool.SmdWidth / 2, hh = t.Tool.SmdHeight / 2;
    TRubberFigure f{
        rkRect,
        {{at.X - hw, at.Y - hh}, {at.X - hw + t.Tool.SmdWidth, at.Y - hh + t.Tool.SmdHeight}},
        0};
    f.Color = PenColour(m);
    f.Filled = true;
    m.ShowRubber({f});
    return;
  }
  m.ShowRubber(PadPreview(at, PadRadius(t.Tool.OuterDiameter), PadRadius(t.Tool.DrillDiameter),
                          t.PadShape, PenColour(m)));
}

void TPadTool::Move(TToolMachine &m, const TToolEvent &e) {
  ShowPreview(m, Snapped(m, e));
  ShowHint(m, Smd_ ? hiSmdPad : hiPad);
}

void TPadTool::Press(TToolMachine &m, const TToolEvent &e) {
  if (e.Button == tbRight) {
    if (e.Held(tbLeft))
      return; // a right press counts only while the left button is up
    ToStandard(m);
    return;
  }
  if (e.Button != tbLeft || !m.Doc().CurObjects)
    return;
  const TPoint c = Snapped(m, e);
  TDocument &doc = m.Doc();
  const size_t first = doc.Objects().size();
  {
    TUndoStep step(doc);
    step.Take();
    if (Smd_)
      CreateSmdPad(doc, m.Tools(), c);
    else
      CreatePad(doc, m.Tools(), c);
  }
  for (size_t i = first; i < doc.Objects().size(); ++i)
    Repaint(m, *doc.Objects()[i]);
  doc.NotifyUi();
  ShowPreview(m, c);
}
