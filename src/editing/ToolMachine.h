#pragma once
// The tool machine: holds the tool of each tool mode, feeds the drawing area's events to the
// tool of the current mode and keeps the rubber figures the tools show. A mode whose tool is
// not registered runs the standard tool, so every mode of the panel can be selected safely.
// Widget-free: the window translates its events into TToolEvent and implements TToolHost.

#include <array>
#include <functional>
#include <memory>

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

  // The tool of `mode` from now on (replacing one registered before).
  void RegisterTool(TToolMode mode, std::unique_ptr<TTool> tool);

  TToolMode Mode() const { return Mode_; }
  TTool &Current() { return *Current_; }
  // Cancels the current tool's work and makes the tool of `mode` current; nothing happens for
  // the mode that is current already.
  void SetMode(TToolMode mode);

  // Hands an event to the current tool. Key events: true when the tool used the key; pointer
  // events: always true.
  bool Feed(const TToolEvent &e);
  // The current tool drops what it has begun (ESC, a board switch, a menu command).
  void Cancel();

  // The figures shown over the board; showing new ones erases the old ones.
  const TRubberFigures &Rubber() const { return Rubber_; }
  void ShowRubber(TRubberFigures figures);
  void ClearRubber() { ShowRubber({}); }

  // Asks the user with the rubber figures taken away while the question is open.
  bool Confirm(const TBiText &question);

  // Told after every change of the mode, also one a tool makes itself (a right-click ends a
  // creation mode, a cancelled dialog): the window presses the mode's button.
  std::function<void(TToolMode)> ModeChanged;

private:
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
};

// Registers the tool of every mode that has one; the window calls it once for its machine.
void RegisterTools(TToolMachine &machine);
