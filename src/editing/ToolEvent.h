#pragma once
// A pointer or key event of the drawing area as the tools see it: plain data, made by the
// window from its widget events and by the tests from tables.

#include <cstdint>

#include "model/Types.h"

enum TToolEventKind : uint8_t {
  tePress,
  teMove,
  teRelease,
  teDoubleClick,
  teKeyDown,
  teKeyUp,
};

enum TToolButton : uint8_t {
  tbNone = 0,
  tbLeft = 1,
  tbRight = 2,
  tbMiddle = 4,
};

enum TKeyModifier : uint8_t {
  kmNone = 0,
  kmShift = 1,
  kmCtrl = 2,
  kmAlt = 4,
};

// Key codes the machine itself reacts to (the values of Qt::Key).
constexpr int kKeySpace = 0x20;

struct TToolEvent {
  TToolEventKind Kind = teMove;
  TPoint Board;               // pointer position in board units, not snapped
  TPoint Screen;              // the same in pixels of the drawing area (tolerances, auto-scroll)
  uint8_t Button = tbNone;    // the button pressed or released (press, release, double-click)
  uint8_t Buttons = tbNone;   // the buttons held during the event
  uint8_t Modifiers = kmNone; // TKeyModifier bits
  int Key = 0;                // key events: the key code (Qt::Key values)
  bool AutoRepeat = false;    // key events: repeated while the key is held

  bool Shift() const { return (Modifiers & kmShift) != 0; }
  bool Ctrl() const { return (Modifiers & kmCtrl) != 0; }
  bool Held(TToolButton b) const { return (Buttons & b) != 0; }
  friend bool operator==(const TToolEvent &, const TToolEvent &) = default;
};
