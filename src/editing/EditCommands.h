#pragma once
// The edit commands of the window that work on the current board's objects, each one user action
// and so one undo step: the step is taken here, never by the model or routing operation below.

#include <cstdint>
#include <functional>

#include "model/Board.h"
#include "routing/Autorouter.h"
#include "routing/Connections.h"

// "Löschen": the selection goes; no step when nothing is selected.
bool EditDelete(TDocument &doc);
// "Ausschneiden": the selection goes to the clipboard, then off the board.
bool EditCut(TDocument &doc);
// "Einfügen": the clipboard is placed as one new group; no step while it is empty.
bool EditPaste(TDocument &doc);
// "Gruppieren" and "Gruppe aufheben" are one step each, also when the grouping stays as it was.
void EditGroup(TDocument &doc);
void EditUngroup(TDocument &doc);
// "Luftlinien entfernen": one step, whatever it removed.
TClearConnectionsResult EditClearConnections(TDocument &doc);
// The autoroute tool's press: one step when a track was laid, none otherwise.
TRouteResult EditRoute(TDocument &doc, const TRouteParams &params,
                       const TRouteCallbacks &callbacks = {});
// Turns the selected autorouted track back into its connection: one step when there was one.
bool EditResolveAutoroute(TDocument &doc, const TRouteCallbacks &callbacks = {});

// The clearance field changed: every selected object (and a text's strokes) gets the clearance.
// One visit of the field is one undo step: the first change after the field got the focus takes
// it, and only when something is selected; `first` is cleared then. `invalidate` is called with
// an object's index before and after its change. Returns whether any object changed.
bool ApplyClearanceToSelection(TDocument &doc, int32_t clearance, bool &first,
                               const std::function<void(size_t)> &invalidate);
