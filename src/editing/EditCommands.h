#pragma once
// The edit commands of the window that work on the current board's objects, each one user action
// and so one undo step: the step is taken here, never by the model or routing operation below.

#include <cstdint>
#include <functional>

#include "editing/EditResult.h"
#include "model/Board.h"
#include "routing/Autorouter.h"
#include "routing/Connections.h"

// "Löschen": the selection goes; no step when nothing is selected.
bool EditDelete(TDocument &doc);
// "Ausschneiden": the selection goes to the clipboard, then off the board.
bool EditCut(TDocument &doc);
// "Einfügen" at the paste mode's click: the clipboard is placed at the document's paste offset
// as one new group; no step while it is empty.
bool EditPaste(TDocument &doc);
// A command of the Functions menu, the align menu, the object menu or the node menu (rotate,
// mirror, align, snap, group, ungroup, side, layer, delete outside, the node commands) as the one
// undo step of its user action. The step is taken before the command and kept even when the
// command changed nothing, so every such command is exactly one step to undo. The changed area
// is repainted and menus and buttons are refreshed. Nothing happens without a current board.
TEditResult RunEditCommand(TDocument &doc, const std::function<TEditResult(TDocument &)> &command);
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
