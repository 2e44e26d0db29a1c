#include "editing/EnableRule.h"

bool RuleFollowsState(TEnableRule rule) {
  return rule != erAlways && rule != erNotBuilt && rule != erOwner;
}

bool CommandEnabled(TEnableRule rule, const TUiState &s) {
  switch (rule) {
  case erAlways:
    return true;
  case erNotBuilt:
  case erOwner:
    return false;
  case erBoard:
    return s.HasBoard;
  case erSeveralBoards:
    return s.SeveralBoards;
  case erObjects:
    return s.HasObjects;
  case erSelection:
    return s.AnySelected;
  case erRing:
    return s.RingSelected;
  case erClipboard:
    return s.ClipboardFull;
  case erCanGroup:
    return s.CanGroup;
  case erGrouped:
    return s.Grouped;
  case erConnections:
    return s.HasConnections;
  case erUndo:
    return s.CanUndo;
  case erRedo:
    return s.CanRedo;
  case erViewHistory:
    return s.HasViewHistory;
  case erNode:
    return s.NodeContext;
  case erRemoveNode:
    return s.CanRemoveNode;
  case erSplitTrack:
    return s.CanSplitTrack;
  }
  return false;
}
