#pragma once
// A tool of the tool panel: the interaction state machine of one tool mode. The machine feeds it
// the events of the drawing area while its mode is current; through the machine it reaches the
// document, the host and the rubber figures. Each tool lives in a file of its own.

#include "editing/ToolEvent.h"
#include "editing/ToolHost.h"

struct TObjekt;

class TToolMachine;

class TTool {
public:
  virtual ~TTool() = default;
  // The pointer shape while the tool is current and idle.
  virtual TPointerShape Pointer() const { return psArrow; }
  // The tool becomes current.
  virtual void Activate(TToolMachine &) {}
  // Drops what the tool has begun and not finished (another mode, ESC, board switch); the
  // machine clears the rubber figures afterwards.
  virtual void Cancel(TToolMachine &) {}
  virtual void Press(TToolMachine &, const TToolEvent &) {}
  virtual void Move(TToolMachine &, const TToolEvent &) {}
  virtual void Release(TToolMachine &, const TToolEvent &) {}
  // The second press of a quick double-click arrives as a double-click alone: a tool that has
  // nothing special for it takes it as the press it is.
  virtual void DoubleClick(TToolMachine &m, const TToolEvent &e) { Press(m, e); }
  // Key down or up; true when the tool used the key (the window then does nothing with it).
  virtual bool Key(TToolMachine &, const TToolEvent &) { return false; }
  // The object the tool is still building and the board shows unfinished (an area under
  // construction is drawn as an outline); nullptr when there is none.
  virtual const TObjekt *Unfinished(TToolMachine &) const { return nullptr; }
};
