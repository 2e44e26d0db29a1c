#pragma once
// What the window must show as enabled, marked or cued, computed from the document, its
// selection and clipboard and the tool mode alone. The window applies it; nothing here touches a
// widget, so the rules are tested without one.

#include "editing/NodeCommands.h"
#include "editing/ToolMode.h"
#include "model/Board.h"

struct TUiState {
  bool HasBoard = false;      // a board is current
  bool SeveralBoards = false; // more than one board in the document
  bool HasObjects = false;    // the current board has objects
  bool AnySelected = false;
  bool RingSelected = false;   // an okCircle is selected (ring/arc command)
  bool CanGroup = false;       // selection not yet one group and more than one part
  bool Grouped = false;        // a selected object belongs to a group
  bool HasConnections = false; // some pad has a rubberband connection
  bool ClipboardFull = false;
  bool CanUndo = false;
  bool CanRedo = false;
  bool HasViewHistory = false;
  bool GroundPlaneOn = false; // the active side's ground plane is shown
  // Selection cues of the tool panel's fields: objects of the field's kind are selected.
  bool WidthKindSelected = false; // tracks, areas, rings, lines
  bool PadSelected = false;
  bool SmdSelected = false;
  bool ClearanceKindSelected = false; // anything but keep-out areas
  // The node menu's node: a node of a track or area; one of more than two nodes; an inner node
  // of a track.
  bool NodeContext = false;
  bool CanRemoveNode = false;
  bool CanSplitTrack = false;
  TToolMode Mode = tmStandard;
  friend bool operator==(const TUiState &, const TUiState &) = default;
};

// `node`: the node the node menu acts on (none: its commands are disabled).
TUiState ComputeUiState(const TDocument &doc, TToolMode mode = tmStandard,
                        TNodeRef node = TNodeRef{});
