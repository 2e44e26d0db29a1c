#include "editing/PolygonTool.h"

#include "editing/Create.h"
#include "editing/ToolMachine.h"
#include "editing/UndoStep.h"
#include "model/Common.h"
#include "model/Rounding.h"

void TPolygonTool::Activate(TToolMachine &m) {
  DeselectAll(m.Doc());
  m.ClearRubber();
  if (m.Host().Dialogs().PolygonDialog(m.Tools().Polygon))
    ShowHint(m, hiPolygon);
  else
    ToStandard(m);
}

void TPolygonTool::Move(TToolMachine &m, const TToolEvent &e) {
  const TPolygonParams &p = m.Tools().Polygon;
  TRubberFigure outline{rkPolyline, PolygonCorners(p, Snapped(m, e)), rnd(p.LineWidth * 100.0)};
  outline.Color = PenColour(m);
  m.ShowRubber({outline});
  ShowHint(m, hiPolygon);
}

void TPolygonTool::Press(TToolMachine &m, const TToolEvent &e) {
  if (e.Button == tbRight) {
    if (e.Held(tbLeft))
      return; // a right press counts only while the left button is up
    ToStandard(m);
    return;
  }
  if (e.Button != tbLeft || !m.Doc().CurObjects)
    return;
  TUndoStep step(m.Doc());
  step.Take();
  const TObjekt &o = CreatePolygon(m.Doc(), m.Tools(), Snapped(m, e));
  Repaint(m, o);
  m.Doc().NotifyUi();
}
