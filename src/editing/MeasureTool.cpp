#include "editing/MeasureTool.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

#include "editing/ModeHints.h"
#include "editing/ToolMachine.h"
#include "editing/ZoomTool.h"

namespace {
// `v` with `digits` significant digits, never in exponent notation, without trailing zeros.
std::string Significant(double v, int digits) {
  if (v == 0.0)
    return "0";
  const int before = int(std::floor(std::log10(std::abs(v)))) + 1;
  const int decimals = std::max(0, digits - before);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  std::string s = buf;
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0')
      s.pop_back();
    if (s.back() == '.')
      s.pop_back();
  }
  return s == "-0" ? "0" : s;
}

void ShowHint(TToolMachine &m) { m.Host().SetHint(MeasureHint()); }
} // namespace

TMeasureLabels MeasureLabels(TPoint from, TPoint to, bool inch) {
  const double dx = double(to.X) - from.X;
  const double dy = double(to.Y) - from.Y;
  const double dist = std::hypot(dx, dy);
  // Board units are 1/100 mm; in inches the shown resolution is 1/100 inch.
  const double scale = inch ? 1.0 / 25.4 : 1.0;
  const std::string unit = inch ? " \"" : " mm";
  auto length = [&](double units) {
    return Significant(std::round(units * scale) / 100.0, 4) + unit;
  };
  TMeasureLabels l;
  l.Dx = length(dx);
  l.Dy = length(-dy);
  l.Distance = length(dist);
  const double angle =
      dist < 0.001 ? 0.0 : std::acos(std::min(1.0, std::abs(dx) / dist)) * 180.0 / std::numbers::pi;
  l.Angle = Significant(angle, 3) + "°";
  return l;
}

void TMeasureTool::Activate(TToolMachine &m) {
  Busy_ = false;
  ShowHint(m);
}

void TMeasureTool::Cancel(TToolMachine &m) {
  if (Busy_)
    m.Host().ShowMeasurement(nullptr);
  Busy_ = false;
}

void TMeasureTool::Show(TToolMachine &m, TPoint pointer, TPoint screen) {
  TRubberFigure frame;
  frame.Kind = rkRect;
  frame.Points = {Start_, pointer};
  frame.Dotted = true;
  TRubberFigure line;
  line.Points = {Start_, pointer};
  line.Color = kMeasureLineColor;
  m.ShowRubber({std::move(frame), std::move(line)});
  const TMeasurement measurement{Start_, pointer, screen};
  m.Host().ShowMeasurement(&measurement);
}

void TMeasureTool::Press(TToolMachine &m, const TToolEvent &e) {
  if (e.Button == tbRight) {
    m.RequestMode(tmStandard);
    return;
  }
  if (e.Button != tbLeft)
    return;
  Start_ = ClampToBoard(e.Board, m.Doc().Cur.Width, m.Doc().Cur.Height);
  Busy_ = true;
  Show(m, Start_, e.Screen);
}

void TMeasureTool::Move(TToolMachine &m, const TToolEvent &e) {
  // Every move sets the hint: the pointer may come from a control whose own hint the status
  // label showed.
  ShowHint(m);
  if (Busy_)
    Show(m, e.Board, e.Screen);
}

void TMeasureTool::Release(TToolMachine &m, const TToolEvent &e) {
  if (!Busy_ || e.Button != tbLeft)
    return;
  Busy_ = false;
  m.ClearRubber();
  m.Host().ShowMeasurement(nullptr);
}
