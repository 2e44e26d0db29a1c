#include "editing/UiState.h"

TUiState ComputeUiState(const TDocument &doc, TToolMode mode, TNodeRef node) {
  TUiState s;
  s.Mode = mode;
  const TPlatine *board = doc.Current();
  s.HasBoard = board != nullptr;
  s.SeveralBoards = doc.Boards.size() > 1;
  s.HasObjects = doc.CurObjects && !doc.CurObjects->empty();
  s.ClipboardFull = !doc.Clipboard.empty();
  s.CanUndo = board && !board->UndoStack.empty();
  s.CanRedo = board && !board->RedoStack.empty();
  s.HasViewHistory = board && !board->ViewHistory.empty();
  s.GroundPlaneOn =
      (IsSide1(doc.Cur.ActiveLayer) ? doc.Cur.GroundPlane1 : doc.Cur.GroundPlane2) != 0;
  s.NodeContext = NodeCommandsAvailable(doc, node);
  s.CanRemoveNode = RemoveNodeAvailable(doc, node);
  s.CanSplitTrack = SplitTrackAvailable(doc, node);
  if (!doc.CurObjects)
    return s;

  // Grouping needs more than one selected object beside the first grouped one (in list order);
  // a selection that already shares one outermost group is not grouped again.
  bool sameOuter = true;
  int32_t outer = 0;
  bool firstSel = true;
  bool firstGrouped = true;
  int countBeyondFirstGrouped = 0;
  for (const auto &o : *doc.CurObjects) {
    if (o->IsPadLike() && !o->Connections.empty())
      s.HasConnections = true;
    if (!o->Selected)
      continue;
    s.AnySelected = true;
    if (o->Typ == okCircle)
      s.RingSelected = true;
    if (o->Typ == okTrack || o->Typ == okZone || o->Typ == okCircle || o->Typ == okLine)
      s.WidthKindSelected = true;
    s.PadSelected |= o->Typ == okPad;
    s.SmdSelected |= o->Typ == okSmdPad;
    s.ClearanceKindSelected |= !(o->Typ == okZone && o->Cutout); // keep-out areas have none
    const int32_t g = o->OuterGroup();
    if (firstSel)
      outer = g;
    else if (g != outer)
      sameOuter = false;
    firstSel = false;
    if (g >= 0) {
      s.Grouped = true;
      if (firstGrouped) {
        firstGrouped = false;
        continue;
      }
    }
    ++countBeyondFirstGrouped;
  }
  if (outer < 0)
    sameOuter = false;
  s.CanGroup = !sameOuter && countBeyondFirstGrouped > 1;
  return s;
}
