#pragma once
// Grouping and ungrouping the selection as edit commands: the work of BuildGroup and SplitGroup
// with what the caller's undo step needs to know. No snapshot is taken here.
//
// Availability: group needs TUiState::CanGroup (the selection does not already share one
// outermost group and has more than one part); ungroup needs a selected grouped object
// (TUiState::Grouped).

#include "editing/EditResult.h"

// Appends a new outermost group id to every selected object, unless they already share one
// outermost group (or only one object is selected).
TEditResult GroupSelection(TDocument &doc);
// Removes the outermost group id of every selected grouped object: nested groups come apart one
// level per command.
TEditResult UngroupSelection(TDocument &doc);
