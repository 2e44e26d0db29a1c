#include "editing/AutorouteTool.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "editing/EditCommands.h"
#include "editing/ToolMachine.h"
#include "model/Geometry.h"
#include "routing/Autorouter.h"

namespace {

// NOT (yellow XOR picture) = blue XOR picture.
constexpr uint32_t kXorBlue = 0xFFFF00;

void ShowHint(TToolMachine &m) {
  m.Host().SetHint({"Autoroute: Luftlinie oder Autoroute anklicken",
                    "Autoroute: Click on a connection to autoroute.\rClick on an existing "
                    "autoroute to resolve it"});
}

// The connections whose two pads are selected, as the painter draws them highlighted.
struct THighlight {
  std::vector<std::pair<TPoint, TPoint>> Lines;
  friend bool operator==(const THighlight &, const THighlight &) = default;
};

THighlight HighlightOf(const TDocument &doc) {
  THighlight h;
  if (!doc.CurObjects)
    return h;
  for (const auto &o : *doc.CurObjects) {
    if (!o->Selected || o->Connections.empty() || !o->IsPadLike())
      continue;
    for (const TObjekt *q : o->Connections)
      if (q->Selected && q < o.get())
        h.Lines.push_back({{o->X, o->Y}, {q->X, q->Y}});
  }
  return h;
}

// Asks for the repaint of a one-pixel line in short pieces along it: the rectangle of a long
// diagonal would repaint a large part of the board for a thin line.
void InvalidateLine(TToolHost &host, TPoint a, TPoint b) {
  const double zoom = std::max(host.Zoom(), 1e-6);
  const double step = 48.0 / zoom;                       // board units per piece
  const int32_t margin = int32_t(std::ceil(3.0 / zoom)); // the pen and its rounding
  const double dx = double(b.X) - a.X, dy = double(b.Y) - a.Y;
  const int pieces = std::clamp(int(std::ceil(std::hypot(dx, dy) / step)), 1, 256);
  for (int k = 0; k < pieces; ++k) {
    const double t0 = double(k) / pieces, t1 = double(k + 1) / pieces;
    TRect r{int32_t(std::floor(a.X + dx * t0)), int32_t(std::floor(a.Y + dy * t0)),
            int32_t(std::floor(a.X + dx * t1)), int32_t(std::floor(a.Y + dy * t1))};
    NormalizeRect(r);
    host.Invalidate({r.Left - margin, r.Top - margin, r.Right + margin + 1, r.Bottom + margin + 1});
  }
}

void InvalidateHighlight(TToolHost &host, const THighlight &h) {
  for (const auto &[a, b] : h.Lines)
    InvalidateLine(host, a, b);
}

bool Inside(const TRect &r, TPoint p) {
  return r.Left <= p.X && p.X <= r.Right && r.Top <= p.Y && p.Y <= r.Bottom;
}

} // namespace

const std::vector<TRect> &TAutorouteTool::Bounds(const TObjektList &list) {
  Bounds_.resize(list.size());
  Rings_.resize(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    const TObjekt &o = *list[i];
    if (o.Typ != okCircle) {
      Bounds_[i] = ObjektBounds(o);
      continue;
    }
    const TRingKey key{o.X,         o.Y,     o.Dim1,    o.Dim2,   o.Dim3,    o.Angle,
                       o.Clearance, o.Layer, o.PadForm, o.Filled, o.MirrorH, o.MirrorV};
    if (!(Rings_[i] == key)) {
      Rings_[i] = key;
      Bounds_[i] = ObjektBounds(o);
    }
  }
  return Bounds_;
}

TRubberFigure SearchWindowFigure(const TRect &board) {
  TRubberFigure f{rkRect, {{board.Left, board.Top}, {board.Right, board.Bottom}}, -1};
  f.Color = kXorBlue;
  f.Filled = true;
  return f;
}

void TAutorouteTool::Activate(TToolMachine &m) {
  HoverState_ = 0;
  ShowHint(m);
}

void TAutorouteTool::Cancel(TToolMachine &) { HoverState_ = 0; }

void TAutorouteTool::Move(TToolMachine &m, const TToolEvent &e) {
  TDocument &doc = m.Doc();
  if (!doc.CurObjects) {
    HoverState_ = 0;
    return;
  }
  TToolHost &host = m.Host();
  const THighlight before = HighlightOf(doc);
  // The pick over the whole list is needed only where an autorouted track may be hit.
  const TObjektList &list = *doc.CurObjects;
  const bool nearRoute = std::any_of(list.begin(), list.end(), [&](const auto &o) {
    return o->Typ == okTrack && o->Routed && Inside(ObjektBounds(*o), e.Board);
  });
  HoverState_ =
      AutorouteHover(doc, e.Screen, e.Board, host.ScreenMap(), nearRoute ? &Bounds(list) : nullptr);
  const THighlight after = HighlightOf(doc);
  if (after != before) {
    InvalidateHighlight(host, before);
    InvalidateHighlight(host, after);
  }
  ShowHint(m);
}

void TAutorouteTool::Press(TToolMachine &m, const TToolEvent &e) {
  if (e.Button == tbRight) {
    m.RequestMode(tmStandard);
    return;
  }
  if (e.Button != tbLeft || !m.Doc().CurObjects)
    return;
  const int state = HoverState_;
  // What the press did is undone by the next move's hover, not by a second press.
  HoverState_ = 0;
  if (state == 1)
    Route(m);
  else if (state == 2)
    Resolve(m);
}

void TAutorouteTool::Route(TToolMachine &m) {
  TDocument &doc = m.Doc();
  TToolHost &host = m.Host();
  TAutorouteWindow *window = host.AutorouteWindow();
  TRouteParams params;
  if (window) {
    params.Width = RouteUnits(window->WidthMm());
    params.Distance = RouteUnits(window->DistanceMm());
  }
  params.TrackClearance = m.Tools().CurrentClearance;

  TRouteCallbacks callbacks;
  callbacks.ShowStatus = [window](const TBiText &text) {
    if (window)
      window->ShowStatus(text);
  };
  // The search window of each stage is shown while the stage searches, and painted at once: the
  // event loop does not run until the route ends. A window taken away is painted together with
  // the next one (or after the route), so each stage costs one paint.
  std::optional<TRect> shown;
  callbacks.ToggleWindow = [&](const TRect &r) {
    if (shown && *shown == r) {
      m.ClearRubber();
      shown.reset();
      return;
    }
    m.ShowRubber({SearchWindowFigure(r)});
    shown = r;
    host.PaintNow();
  };

  const THighlight before = HighlightOf(doc);
  host.SetBusy(true);
  const TRouteResult result = EditRoute(doc, params, callbacks);
  if (shown)
    m.ClearRubber();
  host.SetBusy(false);
  // The routed connection is gone, the pads stay selected.
  InvalidateHighlight(host, before);
  InvalidateHighlight(host, HighlightOf(doc));
  if (result.Track)
    host.Invalidate(ObjektBounds(*result.Track));
  doc.NotifyUi();
}

void TAutorouteTool::Resolve(TToolMachine &m) {
  TDocument &doc = m.Doc();
  TToolHost &host = m.Host();
  TAutorouteWindow *window = host.AutorouteWindow();
  TRouteCallbacks callbacks;
  callbacks.ShowStatus = [window](const TBiText &text) {
    if (window)
      window->ShowStatus(text);
  };
  EditResolveAutoroute(doc, callbacks);
  doc.NotifyUi();
}
