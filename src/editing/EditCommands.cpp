#include "editing/EditCommands.h"

#include <algorithm>

#include "editing/UndoStep.h"
#include "model/Common.h"

bool EditDelete(TDocument &doc) {
  TUndoStep step(doc);
  return step.Run([&doc] { return DeleteSelected(doc); });
}

bool EditCut(TDocument &doc) {
  CopyToClipboard(doc);
  return EditDelete(doc);
}

bool EditPaste(TDocument &doc) {
  TUndoStep step(doc);
  return step.Run([&doc] { return PasteFromClipboard(doc); });
}

TEditResult RunEditCommand(TDocument &doc, const std::function<TEditResult(TDocument &)> &command) {
  if (!CurrentObjects(doc))
    return {};
  TEditResult result;
  {
    TUndoStep step(doc);
    step.Take();
    result = command(doc);
  }
  if (!result.Area.IsEmpty())
    doc.NotifyArea(result.Area);
  doc.NotifyUi();
  return result;
}

TClearConnectionsResult EditClearConnections(TDocument &doc) {
  TUndoStep step(doc);
  if (doc.CurObjects)
    step.Take();
  return ClearRealisedConnections(doc);
}

TRouteResult EditRoute(TDocument &doc, const TRouteParams &params,
                       const TRouteCallbacks &callbacks) {
  // The step is taken when the track is made: a search that finds no way copies nothing.
  TUndoStep step(doc);
  TRouteCallbacks withStep = callbacks;
  withStep.BeforeTrack = [&step, &callbacks] {
    if (callbacks.BeforeTrack)
      callbacks.BeforeTrack();
    step.Take();
  };
  return RouteConnection(doc, params, withStep);
}

bool EditResolveAutoroute(TDocument &doc, const TRouteCallbacks &callbacks) {
  TUndoStep step(doc);
  return step.Run([&] { return ResolveAutoroute(doc, callbacks); });
}

bool ApplyClearanceToSelection(TDocument &doc, int32_t clearance, bool &first,
                               const std::function<void(size_t)> &invalidate) {
  if (!doc.CurObjects)
    return false;
  TObjektList &list = *doc.CurObjects;
  if (std::none_of(list.begin(), list.end(), [](const auto &o) { return o->Selected != 0; }))
    return false;
  TUndoStep step(doc);
  if (first) {
    step.Take();
    first = false;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    TObjekt &o = *list[i];
    if (!o.Selected)
      continue;
    if (invalidate)
      invalidate(i);
    o.Clearance = clearance;
    for (auto &s : o.Strokes)
      s->Clearance = clearance;
    if (invalidate)
      invalidate(i);
  }
  return true;
}
