#include "editing/TextEdit.h"

#include <QFont>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "editing/Create.h"
#include "editing/ToolMachine.h"
#include "editing/UndoStep.h"
#include "model/Common.h"
#include "model/Geometry.h"
#include "model/Rounding.h"
#include "view/Drawers.h"

namespace {
TObjekt *ObjectAt(TDocument &doc, size_t index) {
  TObjektList *list = CurrentObjects(doc);
  if (!list || index >= list->size())
    return nullptr;
  return (*list)[index].get();
}

bool HasStrokes(const TObjekt &text) {
  return !text.Strokes.empty() && !text.Strokes.front()->Points.empty();
}

uint8_t ActiveLayer(const TDocument &doc) {
  return uint8_t(std::clamp<int32_t>(doc.Cur.ActiveLayer, lyCopper1, lySilk2));
}
} // namespace

// --- stroke texts ---

TTextParams TextParamsOf(const TObjekt &text, const TTextParams &current) {
  TTextParams p = current;
  p.Text = text.Text;
  p.Height = text.Dim1 / 100.0;
  p.Weight = std::clamp(text.Dim2, 0, 2);
  p.Spacing = std::clamp(text.Dim3, 0, 2);
  p.Rotation = text.Angle & 3;
  p.MirrorH = text.MirrorH != 0;
  p.MirrorV = text.MirrorV != 0;
  return p;
}

bool EditStrokeText(TDocument &doc, size_t index, const TTextParams &params, int32_t clearance,
                    int32_t *counter, const std::function<TPoint(TPoint)> &snap,
                    std::vector<TRect> *changed) {
  TObjekt *old = ObjectAt(doc, index);
  if (!old || old->Typ != okText)
    return false;
  TUndoStep step(doc);
  step.Take();
  const TRect a = ObjektBounds(*old);
  if (changed)
    changed->push_back(a);

  // The new text is made on the active layer like every new text and then takes the old one's
  // place in the groups and on its layer, strokes included.
  std::unique_ptr<TObjekt> text =
      MakeText(params, ActiveLayer(doc), clearance, {old->X, old->Y}, counter, snap);
  TObjektList &list = doc.Objects();
  if (text) {
    text->Groups = old->Groups;
    text->Layer = old->Layer;
    for (auto &s : text->Strokes)
      s->Layer = old->Layer;
    const TRect b = ObjektBounds(*text);
    MoveObjekt(*text, Clamp32(int64_t(a.Left) - b.Left), Clamp32(int64_t(a.Top) - b.Top));
    if (!HasStrokes(*text))
      text.reset();
  }
  if (text) {
    if (changed)
      changed->push_back(ObjektBounds(*text));
    list.push_back(std::move(text));
  }
  DeleteObjektAt(index, list);
  doc.NotifyUi();
  return true;
}

// --- legacy texts ---

TPoint MeasureLegacyText(const std::string &text, int32_t fontHeight) {
  QFont font(QStringLiteral("Arial"));
  font.setBold(true);
  font.setPixelSize(Clamp32(std::max<int64_t>(1, std::abs(int64_t(fontHeight)))));
  const QFontMetricsF fm(font);
  return {Clamp32(int64_t(std::llround(fm.horizontalAdvance(Cp1252ToQString(text))))),
          Clamp32(int64_t(std::llround(fm.height())))};
}

TLegacyTextParams LegacyTextParamsOf(const TObjekt &text, double pixelsPerInch) {
  TLegacyTextParams p;
  p.Text = text.Text;
  p.Height = pixelsPerInch > 0 ? -double(text.Dim3) / pixelsPerInch * 72.0 / 100.0 : 0.0;
  const int32_t a = text.Angle;
  p.Angle = (a == 0 || a == 90 || a == 180 || a == 270) ? a : -1;
  return p;
}

std::vector<TRect> EditLegacyText(TObjekt &text, const TLegacyTextParams &params,
                                  double pixelsPerInch, const TLegacyTextMeasure &measure) {
  std::vector<TRect> changed{ObjektBounds(text)};
  const int64_t h = rnd(params.Height * 100.0);
  text.Dim3 = Clamp32(-int64_t(rnd(pixelsPerInch * double(h) / 72.0)));
  text.Text = params.Text;
  if (params.Angle == 0 || params.Angle == 90 || params.Angle == 180 || params.Angle == 270)
    text.Angle = params.Angle;
  // The text runs from its anchor (X, Y) downward on the screen at angle 0; the opposite corner
  // of its box turns with it.
  const TPoint e = measure ? measure(text.Text + " ", text.Dim3) : TPoint{0, 0};
  const int64_t w = e.X, ht = e.Y;
  int64_t dx = w, dy = -ht;
  switch (text.Angle) {
  case 90:
    dx = -ht;
    dy = -w;
    break;
  case 180:
    dx = -w;
    dy = ht;
    break;
  case 270:
    dx = ht;
    dy = w;
    break;
  default:
    break;
  }
  text.Dim1 = Clamp32(text.X + dx);
  text.Dim2 = Clamp32(text.Y + dy);
  changed.push_back(ObjektBounds(text));
  return changed;
}

// --- the double-click ---

bool EditTextProperties(TToolMachine &m, size_t index) {
  TDocument &doc = m.Doc();
  TObjekt *o = ObjectAt(doc, index);
  if (!o || (o->Typ != okText && o->Typ != okFontText))
    return false;
  TToolHost &host = m.Host();
  m.ClearRubber();
  if (o->Typ == okText) {
    TTextParams &params = m.Tools().Text;
    TTextParams shown = TextParamsOf(*o, params);
    if (!host.Dialogs().TextDialog(shown))
      return true;
    params = shown;
    std::vector<TRect> changed;
    EditStrokeText(
        doc, index, params, m.Tools().CurrentClearance, &m.Tools().TextCounter,
        [&host](TPoint p) { return host.SnapToGrid(p); }, &changed);
    for (const TRect &r : changed)
      host.Invalidate(r);
    return true;
  }
  const double ppi = host.PixelsPerInch();
  TLegacyTextParams shown = LegacyTextParamsOf(*o, ppi);
  if (!host.Dialogs().LegacyTextDialog(shown))
    return true;
  for (const TRect &r : EditLegacyText(*o, shown, ppi))
    host.Invalidate(r);
  // Not an undo step: the change is a document change all the same.
  doc.Modified = true;
  doc.NotifyUi();
  return true;
}
