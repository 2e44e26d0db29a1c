#pragma once
// A host for the tool machine's tests: records what the machine asks of the drawing area and
// answers questions from a script.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "editing/ToolHost.h"
#include "editing/ToolMachine.h"

class TRecordingHost : public TToolHost, public TToolDialogs {
public:
  double Grid = 100.0;
  double PixelsPerUnit = 0.1;
  std::vector<TRect> Invalidated, OverlayInvalidated;
  std::vector<TPointerShape> Pointers;
  std::vector<std::string> Hints, Questions;
  std::deque<bool> Answers;             // default answer: false
  std::function<void()> DuringQuestion; // runs while a question is open
  struct TPopup {
    TPopupKind Kind;
    TPoint Screen;
    friend bool operator==(const TPopup &, const TPopup &) = default;
  };
  std::vector<TPopup> Popups;
  std::vector<TToolMode> ModesSelected;
  std::vector<size_t> Properties;  // objects whose property dialog was asked for
  TToolMachine *Machine = nullptr; // SelectMode switches it as the window's buttons would

  TPoint SnapToGrid(TPoint p) const override {
    auto snap = [this](int32_t v) {
      return int32_t(Grid * double(int64_t(v / Grid + (v < 0 ? -0.5 : 0.5))));
    };
    return {snap(p.X), snap(p.Y)};
  }
  double Zoom() const override { return PixelsPerUnit; }
  void ZoomBy(double factor, TPoint) override { PixelsPerUnit *= factor; }
  void ZoomToRect(const TRect &) override {}
  bool AutoScroll(TPoint) override { return false; }
  void Invalidate(const TRect &r) override { Invalidated.push_back(r); }
  void InvalidateOverlay(const TRect &r) override { OverlayInvalidated.push_back(r); }
  void SetPointer(TPointerShape s) override { Pointers.push_back(s); }
  void SetHint(const TBiText &h) override { Hints.push_back(h.En); }
  TToolDialogs &Dialogs() override { return *this; }
  void ShowPopup(TPopupKind kind, TPoint screen) override { Popups.push_back({kind, screen}); }
  void SelectMode(TToolMode mode) override {
    ModesSelected.push_back(mode);
    if (Machine)
      Machine->SetMode(mode);
  }
  bool ShowProperties(size_t object) override {
    Properties.push_back(object);
    return true;
  }
  bool Confirm(const TBiText &q) override {
    Questions.push_back(q.En);
    if (DuringQuestion)
      DuringQuestion();
    if (Answers.empty())
      return false;
    const bool a = Answers.front();
    Answers.pop_front();
    return a;
  }
};
