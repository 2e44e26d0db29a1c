#include "editing/CreationTool.h"

#include <QtCore/qnamespace.h>
#include <algorithm>

#include "editing/ToolMachine.h"
#include "model/Geometry.h"

TPoint TCreationTool::Snapped(TToolMachine &m, const TToolEvent &e) {
  return e.Ctrl() ? e.Board : m.Host().SnapToGrid(e.Board);
}

uint32_t TCreationTool::PenColour(TToolMachine &m) {
  return IsCopper(m.Doc().Cur.ActiveLayer) ? kRubberBlack : kRubberRed;
}

TRubberFigure TCreationTool::PointerDot(TToolMachine &m, TPoint at) {
  TRubberFigure dot{rkPolyline, {at}, std::max(m.Tools().Tool.TrackWidth, 20)};
  dot.Color = PenColour(m);
  return dot;
}

void TCreationTool::Repaint(TToolMachine &m, const TObjekt &o) {
  TRect r = ObjektBounds(o);
  NormalizeRect(r);
  m.Host().Invalidate(r);
}

void TCreationTool::ShowHint(TToolMachine &m, THint hint) {
  static const TBiText kHints[] = {
      {"Leiterbahn: Startpunkt wählen mit linker Maustaste", "Track: Click to start point"},
      {"Leiterbahn: Nächsten Endpunkt wählen, oder beenden mit rechter Maustaste.\rMit der "
       "Leertaste den Abknickmodus wählen, mit der STRG-Taste den Rasterfang ausschalten.",
       "Track: Click to next point or abort with right mouse button.\rUse CTRL to turn capture "
       "off. Use SPACE to switch bend mode."},
      {"Fläche: Startpunkt wählen", "Area: Click to start point"},
      {"Fläche: Nächsten Eckpunkt wählen, oder beenden mit rechter Maustaste\rMit der Leertaste "
       "den Abknickmodus wählen, mit der STRG-Taste den Rasterfang ausschalten.",
       "Area: Click to next point or abort with right mouse button.\rUse CTRL to turn capture "
       "off. Use SPACE to switch bend mode."},
      {"Lötauge: Platzieren mit linker Maustaste, abbrechen mit rechter Maustaste",
       "Pad: Click to add a pad, abort with right mouse button"},
      {"SMD-Pad: Platzieren mit linker Maustaste, abbrechen mit rechter Maustaste",
       "SMD-Pad: Click to add a SMD-pad, abort with right mouse button"},
      {"Kreisring: Mittelpunkt anklicken und Grösse aufziehen",
       "Circle: Click center and draw radius"},
      {"Vieleck: Platzieren mit linker Maustaste, abbrechen mit rechter Maustaste",
       "Polygon: Click to destination, abort with right mouse button"},
      {"Text: Platzieren mit linker Maustaste, abbrechen mit rechter Maustaste",
       "Text: Click to text position, abort with right mouse button"},
  };
  m.Host().SetHint(kHints[hint]);
}

void TCreationTool::ToStandard(TToolMachine &m) { m.SetMode(tmStandard); }

bool TCreationTool::IsSpace(const TToolEvent &e) {
  return e.Kind == teKeyDown && e.Key == Qt::Key_Space;
}

bool TCreationTool::IsDelete(const TToolEvent &e) {
  return e.Kind == teKeyDown && e.Key == Qt::Key_Delete;
}

void TObjektHandle::Set(TDocument &doc, size_t index) {
  List_ = doc.CurObjects;
  Index_ = index;
  Object_ = List_ && index < List_->size() ? (*List_)[index].get() : nullptr;
}

TObjekt *TObjektHandle::Get(TDocument &doc) const {
  if (!Object_ || doc.CurObjects != List_ || Index_ >= List_->size() ||
      (*List_)[Index_].get() != Object_)
    return nullptr;
  return Object_;
}
