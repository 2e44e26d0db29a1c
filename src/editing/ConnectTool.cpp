#include "editing/ConnectTool.h"

#include <algorithm>

#include "editing/ToolMachine.h"
#include "editing/UndoStep.h"
#include "model/Geometry.h"
#include "model/HitTest.h"
#include "routing/Connections.h"

namespace {
// Only a copper pad can be chosen, and the pick finds one only where such a pad's rectangle
// holds the point: elsewhere the pick over the whole board is spared.
bool NearPad(const TObjektList &list, TPoint p) {
  return std::any_of(list.begin(), list.end(), [p](const auto &o) {
    if (!o->IsPadLike() || !IsCopper(o->Layer))
      return false;
    const TRect r = ObjektBounds(*o);
    return r.Left <= p.X && p.X <= r.Right && r.Top <= p.Y && p.Y <= r.Bottom;
  });
}
} // namespace

TObjekt *TConnectTool::TPadRef::Get(TDocument &doc) const {
  if (Index < 0 || !doc.CurObjects || size_t(Index) >= doc.CurObjects->size())
    return nullptr;
  TObjekt *o = (*doc.CurObjects)[size_t(Index)].get();
  return o == Object ? o : nullptr;
}

void TConnectTool::TPadRef::Set(TDocument &doc, int index) {
  Index = index;
  Object = (*doc.CurObjects)[size_t(index)].get();
}

void TConnectTool::Activate(TToolMachine &m) {
  First_.Clear();
  Hover_.Clear();
  RubberShown_ = false;
  ShowHint(m);
}

void TConnectTool::Cancel(TToolMachine &m) {
  // The highlight is no selection of the user's: it goes with the mode.
  Unhover(m);
  First_.Clear();
  RubberShown_ = false;
}

void TConnectTool::ShowHint(TToolMachine &m) {
  if (First_.Index < 0)
    m.Host().SetHint({"Luftlinie: Erstes Lötauge mit linker Maustaste anklicken",
                      "Connection: Select first pad"});
  else
    m.Host().SetHint({"Luftlinie: Nächstes Lötauge auswählen, oder beenden mit rechter Maustaste",
                      "Connection: Select second pad for connection, abort with right mouse "
                      "button"});
}

void TConnectTool::Unhover(TToolMachine &m, std::vector<TRect> *dirty) {
  if (TObjekt *pad = Hover_.Get(m.Doc())) {
    pad->Selected = 0;
    if (dirty)
      dirty->push_back(ObjektBounds(*pad));
    else
      m.Host().Invalidate(ObjektBounds(*pad));
  }
  Hover_.Clear();
}

void TConnectTool::EraseRubber(TToolMachine &m) {
  if (RubberShown_)
    m.ClearRubber();
  RubberShown_ = false;
}

void TConnectTool::Move(TToolMachine &m, const TToolEvent &e) {
  TDocument &doc = m.Doc();
  // The pads whose highlight changes are repainted after the rubber line has moved: a repaint
  // of the board there then wins over the line's own.
  std::vector<TRect> dirty;
  const int hit =
      doc.CurObjects && NearPad(*doc.CurObjects, e.Board) ? ConnectablePadAt(doc, e.Board) : -1;
  if (hit < 0) {
    Unhover(m, &dirty);
  } else if (hit != Hover_.Index || !Hover_.Get(doc)) {
    Unhover(m, &dirty);
    Hover_.Set(doc, hit);
    TObjekt &pad = *(*doc.CurObjects)[size_t(hit)];
    pad.Selected = 1;
    dirty.push_back(ObjektBounds(pad));
  }
  if (const TObjekt *first = First_.Get(doc)) {
    TRubberFigure line{rkPolyline, {{first->X, first->Y}, e.Board}, 0};
    line.Color = kRubberBlue;
    line.Dotted = true;
    m.ShowRubber({line});
    RubberShown_ = true;
  } else {
    First_.Clear();
    EraseRubber(m);
  }
  for (const TRect &r : dirty)
    m.Host().Invalidate(r);
  ShowHint(m);
}

void TConnectTool::Press(TToolMachine &m, const TToolEvent &e) {
  TDocument &doc = m.Doc();
  if (e.Button == tbRight) {
    if (RubberShown_) {
      EraseRubber(m);
      First_.Clear();
      ShowHint(m);
    } else {
      m.RequestMode(tmStandard);
    }
    return;
  }
  if (e.Button != tbLeft)
    return;
  TObjekt *hover = Hover_.Get(doc);
  TObjekt *first = First_.Get(doc);
  if (!first) {
    First_.Clear();
    if (hover)
      First_ = Hover_;
    ShowHint(m);
    return;
  }
  if (!hover || hover == first)
    return;
  EraseRubber(m);
  {
    TUndoStep step(doc);
    step.Run([&] { return ToggleConnection(doc, *first, *hover) != trNothing; });
  }
  // The line of the pair appears or vanishes: the rectangle of both pads holds it.
  m.Host().Invalidate(UnionRect(ObjektBounds(*first), ObjektBounds(*hover)));
  doc.NotifyUi();
  First_.Clear();
  ShowHint(m);
}
