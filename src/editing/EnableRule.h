#pragma once
// When a command of the menus, tool bar or pop-up menus is enabled, as data: each command names
// one rule, and the rule is decided from the UI state alone.

#include <cstdint>

#include "editing/UiState.h"

enum TEnableRule : uint8_t {
  erAlways,        // always enabled
  erNotBuilt,      // its feature is not there yet: always disabled
  erOwner,         // the unit that runs the command sets the state itself (a help file exists)
  erBoard,         // a board is current
  erSeveralBoards, // the document has more than one board
  erObjects,       // the current board has objects
  erSelection,     // something is selected
  erRing,          // a ring or arc is selected
  erClipboard,     // the clipboard holds objects
  erCanGroup,      // the selection can become one group
  erGrouped,       // a selected object belongs to a group
  erConnections,   // some pad has a rubberband connection
  erUndo,          // the current board has a step to undo
  erRedo,          // ... to redo
  erViewHistory,   // a previous view to go back to
  erNode,          // the node menu's node is a node of a track or area
  erRemoveNode,    // ... of an object with more than two nodes
  erSplitTrack,    // ... an inner node of a track
};

// Whether the rule follows the UI state; the others are decided once when the command is made.
bool RuleFollowsState(TEnableRule rule);

// Whether a command with this rule is enabled in state `s` (erOwner: false, its unit decides).
bool CommandEnabled(TEnableRule rule, const TUiState &s);
