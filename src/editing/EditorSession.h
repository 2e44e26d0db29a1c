#pragma once
// What the editor works on, held apart from the window and outliving it: the document (with the
// document-wide clipboard), the tool values and the preset lists. The program creates one and
// hands it to the main window; the window's widgets and handlers refer to it, so it must be
// destroyed after them.

#include <array>

#include "editing/NodeCommands.h"
#include "editing/Presets.h"
#include "editing/ToolValues.h"
#include "model/Board.h"

struct TEditorSession {
  TDocument Doc;
  TToolState Tools;
  // Preset sections kept as read (tracks, grids, pads, SMD pads) and rewritten at close.
  std::array<TPresetList, 4> Presets;
  TNodeRef NodeContext{-1, -1};
};
