#pragma once
// The tool machine: holds the tool of each tool mode, feeds the drawing area's events to the
// tool of the current mode and keeps the rubber figures the tools show. A mode whose tool is
// not registered runs the standard tool, so every mode of the panel can be selected safely.
// Widget-free: the window translates its events into TToolEvent and implements TToolHost.

#include <array>
#include <functional>
#include <memory>

#include "editing/NodeCommands.h"
#include "editing/RubberFigures.h"
#include "editing/StandardTool.h"
#include "editing/Tool.h"
#include "editing/ToolMode.h"
#include "editing/ToolValues.h"
#include "model/Board.h"

class TToolMachine {
public:
  TToolMachine(TDocument &doc, TToolHost &host);
  TToolMachine(const TToolMachine &) = delete;
  TToolMachine &operator=(const TToolMachine &) = delete;

  TDocument &Doc() { return Doc_; }
  TToolHost &Host() { return Host_; }
  // The tool panel's values (widths, diameters, clearance) the creation tools use. The window
  // attaches the editor session's; without one the machine keeps defaults of its own.
  TToolState &Tools() { return *ToolState_; }
  void AttachTools(TToolState &tools) { ToolState_ = &tools; }
  // The node the node menu was opened on (the editor session's, once attached); {-1, -1} while
  // the menu is not about a node.
  TNodeRef &NodeContext() { return *NodeContext_; }
  void AttachNodeContext(TNodeRef &context) { NodeContext_ = &context; }

  // The event's board point on the grid, or as it is while CTRL is held.
  TPoint Snapped(const TToolEvent &e) const;
  // The object under the board point on the current board (index), or -1: the search of the
  // pick with the layer order of the active side, at the view's zoom.
  int Pick(TPoint board, bool copperOnly = false) const;

  // The tool of `mode` from now on (replacing one registered before).
  void RegisterTool(TToolMode mode, std::unique_ptr<TTool> tool);

  TToolMode Mode() const { return Mode_; }
  TTool &Current() { return *Current_; }
  // Cancels the current tool's work and makes the tool of `mode` current; nothing happens for
  // the mode that is current already.
  void SetMode(TToolMode mode);
  // A tool leaves for another mode (a right-click back to the edit mode, the end of a paste):
  // the window selects it as its tool button would, and SetMode follows.
  void RequestMode(TToolMode mode);
  // The edit mode's status hint by its state and pointer, shown when the edit mode is current
  // (the other modes' tools show their own): at the start, on entering the mode and after every
  // pointer event.
  void ShowStandardHint();
  // The space bar held for a quick look with the zoom tool; the mode to go back to.
  bool TemporaryZoom() const { return TemporaryZoom_; }

  // Hands an event to the current tool. Key events: true when the tool or the machine used the
  // key (the space bar not used by the tool switches to the zoom tool while held); pointer
  // events: always true. A right press while the left button is held goes nowhere.
  bool Feed(const TToolEvent &e);
  // The current tool drops what it has begun (ESC, a board switch, a menu command).
  void Cancel();
  // Set after a property dialog that a double-click opened: the next press is ignored (and the
  // flag cleared), the press of that double-click's own second click.
  bool SkipNextPress = false;

  // The figures shown over the board; showing new ones erases the old ones.
  const TRubberFigures &Rubber() const { return Rubber_; }
  void ShowRubber(TRubberFigures figures);
  void ClearRubber() { ShowRubber({}); }

  // Asks the user with the rubber figures taken away while the question is open.
  bool Confirm(const TBiText &question);

  // Told after every change of the mode, also one a tool makes itself (the end of a paste, a
  // right-click ending a creation mode, a cancelled dialog): the window presses the mode's button.
  std::function<void(TToolMode)> ModeChanged;

private:
  bool SpaceBar(const TToolEvent &e);
  static constexpr size_t kModes = 16; // mode numbers 0..15
  TDocument &Doc_;
  TToolHost &Host_;
  TStandardTool Standard_;
  std::array<std::unique_ptr<TTool>, kModes> Tools_;
  TToolMode Mode_ = tmStandard;
  TTool *Current_ = &Standard_;
  TRubberFigures Rubber_;
  TToolState OwnToolState_;
  TToolState *ToolState_ = &OwnToolState_;
  TNodeRef OwnNodeContext_;
  TNodeRef *NodeContext_ = &OwnNodeContext_;
  bool TemporaryZoom_ = false;
  TToolMode ZoomReturn_ = tmStandard;
};

// Registers the tool of every mode that has one; the window calls it once for its machine.
void RegisterTools(TToolMachine &machine);
