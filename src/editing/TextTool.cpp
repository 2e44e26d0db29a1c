#include "editing/TextTool.h"

#include "editing/Create.h"
#include "editing/ToolMachine.h"
#include "editing/UndoStep.h"
#include "model/Common.h"
#include "model/Geometry.h"

namespace {
uint8_t ActiveLayer(TToolMachine &m) {
  return uint8_t(std::clamp<int32_t>(m.Doc().Cur.ActiveLayer, lyCopper1, lySilk2));
}
} // namespace

void TTextTool::Activate(TToolMachine &m) {
  Template_.reset();
  DeselectAll(m.Doc());
  // Texts on side 2 start mirrored, so that they read right from that side.
  TTextParams &p = m.Tools().Text;
  p.MirrorV = false;
  p.MirrorH = IsSide2(m.Doc().Cur.ActiveLayer);
  if (Ask(m))
    ShowHint(m, hiText);
}

bool TTextTool::Ask(TToolMachine &m) {
  Template_.reset();
  m.ClearRubber();
  if (!m.Host().Dialogs().TextDialog(m.Tools().Text)) {
    ToStandard(m);
    return false;
  }
  m.Tools().TextCounter = m.Tools().Text.Start;
  if (!MakeTemplate(m)) {
    m.Host().Dialogs().TextNotGenerated();
    ToStandard(m);
    return false;
  }
  return true;
}

bool TTextTool::MakeTemplate(TToolMachine &m) {
  TToolHost &host = m.Host();
  Template_ = MakeText(m.Tools().Text, ActiveLayer(m), m.Tools().CurrentClearance, TemplateAnchor,
                       &m.Tools().TextCounter, [&host](TPoint p) { return host.SnapToGrid(p); });
  return Template_ != nullptr;
}

TPoint TTextTool::Clamped(TToolMachine &m, TPoint p) const {
  if (!Template_)
    return p;
  const TPoint e = TextExtent(m.Tools().Text, Template_->Text);
  const int32_t width = m.Doc().Cur.Width;
  if (int64_t(p.X) + e.X > width)
    p.X = width - e.X;
  if (int64_t(p.Y) + e.Y > 0)
    p.Y = -e.Y;
  return p;
}

void TTextTool::ShowPreview(TToolMachine &m, TPoint at) {
  if (!Template_)
    return;
  const int32_t dx = at.X - TemplateAnchor.X, dy = at.Y - TemplateAnchor.Y;
  TRubberFigures figures;
  figures.reserve(Template_->Strokes.size());
  const uint32_t colour = PenColour(m);
  for (const auto &s : Template_->Strokes) {
    TRubberFigure f{rkPolyline, {}, s->Dim3};
    f.Color = colour;
    f.Points.reserve(s->Points.size());
    for (TPoint p : s->Points)
      f.Points.push_back({p.X + dx, p.Y + dy});
    figures.push_back(std::move(f));
  }
  m.ShowRubber(std::move(figures));
}

void TTextTool::Move(TToolMachine &m, const TToolEvent &e) {
  if (!Template_)
    return;
  m.Host().AutoScroll(e.Screen);
  ShowPreview(m, Clamped(m, Snapped(m, e)));
  ShowHint(m, hiText);
}

void TTextTool::Press(TToolMachine &m, const TToolEvent &e) {
  if (e.Button == tbRight) {
    if (e.Held(tbLeft))
      return; // a right press counts only while the left button is up
    ToStandard(m);
    return;
  }
  if (e.Button != tbLeft || !Template_ || !m.Doc().CurObjects)
    return;
  const TPoint at = Clamped(m, Snapped(m, e));
  TToolState &tools = m.Tools();
  // The placed text repeats the number the template showed.
  if (tools.Text.Numbering)
    --tools.TextCounter;
  TToolHost &host = m.Host();
  std::unique_ptr<TObjekt> text =
      MakeText(tools.Text, ActiveLayer(m), tools.CurrentClearance, at, &tools.TextCounter,
               [&host](TPoint p) { return host.SnapToGrid(p); });
  if (text) {
    TUndoStep step(m.Doc());
    step.Take();
    m.Doc().Objects().push_back(std::move(text));
    Repaint(m, *m.Doc().Objects().back());
    m.Doc().NotifyUi();
  }
  if (tools.Text.Numbering) {
    if (!MakeTemplate(m)) {
      ToStandard(m);
      return;
    }
    ShowPreview(m, at);
    return;
  }
  Ask(m);
}
