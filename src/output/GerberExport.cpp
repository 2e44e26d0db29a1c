// Gerber export: which objects of a board go into the file of one layer, and as what.

#include "output/GerberExport.h"

#include <algorithm>
#include <cstdlib>

#include "model/Geometry.h"
#include "model/Rounding.h"
#include "output/ExportLimits.h"
#include "output/Gerber.h"
#include "output/OutputFile.h"

void ApplyLayerDefaults(TGerberOptions &o, TGerberLayer layer) {
  o.Layer = layer;
  switch (layer) {
  case glK1:
    o.Spiegeln = false, o.Umriss = true;
    break;
  case glB1:
    o.Spiegeln = false, o.Umriss = false;
    break;
  case glK2:
    o.Spiegeln = true, o.Umriss = true;
    break;
  case glB2:
    o.Spiegeln = true, o.Umriss = false;
    break;
  case glLStop1:
    o.Spiegeln = false, o.Umriss = false;
    break;
  case glLStop2:
    o.Spiegeln = true, o.Umriss = false;
    break;
  }
}

TGerberOptions GerberDefaults(TGerberLayer layer) {
  TGerberOptions o;
  ApplyLayerDefaults(o, layer);
  return o;
}

std::string GerberLayerName(TGerberLayer layer, int language) {
  const bool en = language == 1;
  switch (layer) {
  case glK1:
    return en ? "COPPERSOLDERSIDE" : "LAYOUTLOETSEITE";
  case glK2:
    return en ? "COPPERCOMPONENTSIDE" : "LAYOUTBESTUECKUNGSSEITE";
  case glB1:
    return en ? "SILKSCREENCOMPONENTSIDE" : "BESTUECKUNGSPLANBESTUECKUNGSSEITE";
  case glB2:
    return en ? "SILKSCREENSOLDERSIDE" : "BESTUECKUNGSPLANLOETSEITE";
  case glLStop1:
    return en ? "SOLDERMASKSOLDERSIDE" : "LOETSTOPLOETSEITE";
  case glLStop2:
    return en ? "SOLDERMASKCOMPONENTSIDE" : "LOETSTOPBESTUECKUNGSSEITE";
  }
  return {};
}

int GerberLayerNumber(TGerberLayer layer) {
  switch (layer) {
  case glK1:
    return 1;
  case glB1:
    return 2;
  case glK2:
    return 3;
  case glB2:
    return 4;
  default:
    return 0;
  }
}

bool ParseGerberLayer(const std::string &text, TGerberLayer &layer) {
  static const struct {
    const char *Name;
    TGerberLayer Layer;
  } table[] = {{"C1", glK1}, {"K1", glK1}, {"S1", glB1}, {"B1", glB1}, {"M1", glLStop1},
               {"C2", glK2}, {"K2", glK2}, {"S2", glB2}, {"B2", glB2}, {"M2", glLStop2}};
  std::string t;
  for (char c : text)
    t += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
  for (const auto &e : table)
    if (t == e.Name) {
      layer = e.Layer;
      return true;
    }
  return false;
}

TGerberBoard GerberBoardOf(const TBoardSettings &settings, const TObjektList &objects) {
  return TGerberBoard{settings.Width, settings.Height, settings.GroundPlane1 != 0,
                      settings.GroundPlane2 != 0, &objects};
}

bool GerberSichtbar(const TObjekt &obj, const TGerberOptions &o) {
  const int layer = GerberLayerNumber(o.Layer);
  return layer != 0 && obj.Layer == layer;
}

namespace {
// Refuses (with a message naming it) an object whose numbers would leave the writable range;
// past this check every sum the plotting forms fits in 32 bits.
void Writable(const TObjekt &obj, size_t index, const TGerberBoard &b, int64_t extra) {
  CheckExportable(obj, index, b.Width, b.Height, extra, "Gerber", "Gerber");
}

// Board frame (y from -H to 0) to the file frame (origin at the lower left corner).
struct TShift {
  int32_t H;
  TPoint operator()(TPoint p) const { return TPoint{p.X, p.Y + H}; }
  TPoint operator()(int32_t x, int32_t y) const { return TPoint{x, y + H}; }
};

void BoardRectangle(TGerberFile &g, const TGerberBoard &b, bool closed) {
  g.MoveTo(0, 0);
  g.DrawTo(b.Width, 0);
  g.DrawTo(b.Width, b.Height);
  g.DrawTo(0, b.Height);
  if (closed)
    g.DrawTo(0, 0);
}

void Outline(TGerberFile &g, const TGerberBoard &b) {
  g.SelectPen(20);
  BoardRectangle(g, b, true);
}

void FilledBoard(TGerberFile &g, const TGerberBoard &b) {
  g.StartRegion();
  BoardRectangle(g, b, false);
  g.EndRegion();
}

// A pad's shape with short half side s and long half side l, at the current point c.
void PadShape(TGerberFile &g, const TObjekt &pad, TPoint c, int32_t hole, int32_t s, int32_t l) {
  switch (pad.PadForm) {
  case 1:
    g.FlashCircle(hole, s);
    break;
  case 2:
    g.FillOctagon(c, s, s);
    break;
  case 3:
    g.FlashRect(s, s);
    break;
  case 4:
    g.FillRoundRect(c, l, s);
    break;
  case 5:
    g.FillOctagon(c, l, s);
    break;
  case 6:
    g.FlashRect(l, s);
    break;
  case 7:
    g.FillRoundRect(c, s, l);
    break;
  case 8:
    g.FillOctagon(c, s, l);
    break;
  case 9:
    g.FlashRect(s, l);
    break;
  default: // no shape: nothing drawn
    break;
  }
}

void Polyline(TGerberFile &g, const std::vector<TPoint> &pts, TShift sh) {
  g.MoveTo(sh(pts.front()));
  for (size_t i = 1; i < pts.size(); ++i)
    g.DrawTo(sh(pts[i]));
}

void PlotTrack(TGerberFile &g, const TObjekt &t, int32_t c, TShift sh) {
  // A track of fewer than two points is not drawn anywhere; it is not exported either.
  if (t.Points.size() < 2)
    return;
  g.SelectPen(t.Dim3 + 2 * c);
  Polyline(g, t.Points, sh);
}

void PlotObject(TGerberFile &g, const TObjekt &obj, bool enlarge, TShift sh) {
  const int32_t c = enlarge ? obj.Clearance : 0;
  switch (obj.Typ) {
  case okLine:
    g.SelectPen(obj.Dim3 + 2 * c);
    g.MoveTo(sh(obj.X, obj.Y));
    g.DrawTo(sh(obj.Dim1, obj.Dim2));
    break;
  case okPad: {
    const int32_t r = obj.Dim1, h = obj.Dim2;
    if (!enlarge && r == h) // a bare hole has no copper
      return;
    const TPoint centre = sh(obj.X, obj.Y);
    g.MoveTo(centre);
    PadShape(g, obj, centre, h, r + c, 2 * r + c);
    break;
  }
  case okZone: {
    if (obj.Points.size() < 2)
      return;
    // A keep-out area is never copper: it only cuts the plane, at its own size.
    if (obj.Cutout && !enlarge)
      return;
    const int32_t cz = obj.Cutout ? 0 : c;
    g.SelectPen(obj.Dim3 + 2 * cz);
    g.StartRegion();
    Polyline(g, obj.Points, sh);
    g.EndRegion();
    Polyline(g, obj.Points, sh);
    g.DrawTo(sh(obj.Points.front()));
    break;
  }
  case okCircle: {
    const int32_t w = obj.Dim1 - obj.Dim2 + 2 * c;
    const int32_t m = obj.Dim1 - rnd(w / 2.0) + c;
    TObjekt middle;
    middle.X = obj.X;
    middle.Y = obj.Y;
    middle.Dim1 = m;
    const TPoint s = sh(RingPoint(middle, obj.Angle));
    const TPoint e = sh(RingPoint(middle, obj.Dim3));
    g.SelectPen(w);
    // Counter-clockwise span from the start to the stop angle, 0..359 degrees.
    const int64_t span = ((int64_t(obj.Dim3) - obj.Angle) % 360 + 360) % 360;
    if (s == e && span != 0 && span <= 180) {
      // An arc so short that its end points round to the same point would be read as a full
      // circle; it is a dot of the pen, like the two rounded ends it consists of. (An arc that
      // lacks only such a sliver stays the full circle.)
      g.MoveTo(s);
      g.DrawTo(s);
    } else {
      g.ArcTo(sh(obj.X, obj.Y), s, e);
    }
    break;
  }
  case okTrack:
    PlotTrack(g, obj, c, sh);
    break;
  case okText:
    // Strokes carry the text's clearance.
    for (const auto &stroke : obj.Strokes)
      PlotTrack(g, *stroke, c, sh);
    break;
  case okSmdPad:
    g.MoveTo(sh(obj.X, obj.Y));
    g.FlashRect(rnd(obj.Dim1 / 2.0) + c, rnd(obj.Dim2 / 2.0) + c);
    break;
  default: // legacy font texts are not exported
    break;
  }
}
} // namespace

void PlotteLayout(TGerberFile &g, const TGerberBoard &board, const TGerberOptions &o,
                  bool enlarge) {
  const TShift sh{board.Height};
  const TObjektList &list = *board.Objects;
  for (size_t i = 0; i < list.size(); ++i)
    if (GerberSichtbar(*list[i], o)) {
      Writable(*list[i], i, board, 0);
      PlotObject(g, *list[i], enlarge, sh);
    }
}

void GerberFreistanzen(TGerberFile &g, const TGerberBoard &board, const TGerberOptions &o) {
  const TShift sh{board.Height};
  g.StartHoleLayer();
  const TObjektList &list = *board.Objects;
  for (size_t i = 0; i < list.size(); ++i) {
    const auto &obj = list[i];
    // A pad without a drill has no hole: neither a punched spot nor a centre mark that would
    // have it drilled by hand (the drill file leaves it out as well).
    if (obj->Typ != okPad || obj->Dim2 <= 0 || !GerberSichtbar(*obj, o))
      continue;
    Writable(*obj, i, board, 0);
    g.MoveTo(sh(obj->X, obj->Y));
    g.SelectPen(o.Koernen ? 30 : 2 * obj->Dim2);
    g.Flash();
  }
}

void GerberLoetstopMaske(TGerberFile &g, const TGerberBoard &board, const TGerberOptions &o) {
  const TShift sh{board.Height};
  const int copper = o.Layer == glLStop2 ? 3 : 1;
  if (o.Umriss && !o.Invertieren)
    Outline(g, board);
  if (o.Invertieren) {
    FilledBoard(g, board);
    g.ClearPolarity();
  }
  const int64_t offset = std::max(std::abs(int64_t(o.LAOffset)), std::abs(int64_t(o.SMDOffset)));
  const TObjektList &list = *board.Objects;
  for (size_t i = 0; i < list.size(); ++i) {
    const auto &obj = list[i];
    if (obj->Layer != copper)
      continue;
    if ((obj->Typ == okPad && o.Loetaugen) || (obj->Typ == okSmdPad && o.SmdPads))
      Writable(*obj, i, board, offset);
    if (obj->Typ == okPad && o.Loetaugen) {
      const int32_t r = obj->Dim1;
      const TPoint centre = sh(obj->X, obj->Y);
      g.MoveTo(centre);
      // The opening of a round pad does not depend on its drill.
      PadShape(g, *obj, centre, 0, r + o.LAOffset, 2 * r + o.LAOffset);
    } else if (obj->Typ == okSmdPad && o.SmdPads) {
      g.MoveTo(sh(obj->X, obj->Y));
      g.FlashRect(rnd(o.SMDOffset + obj->Dim1 / 2.0), rnd(o.SMDOffset + obj->Dim2 / 2.0));
    }
  }
}

std::string PlotteGerberfile(const TGerberBoard &board, const TGerberOptions &o) {
  static const TObjektList kNone;
  TGerberBoard b = board;
  if (!b.Objects)
    b.Objects = &kNone;
  TGerberFile g;
  g.Mirror = o.Spiegeln;
  g.MirrorWidth = b.Width;
  g.StartFile(GerberLayerName(o.Layer, o.Language));
  if (o.Umriss)
    Outline(g, b);
  if (o.Layer == glLStop1 || o.Layer == glLStop2) {
    GerberLoetstopMaske(g, b, o);
  } else {
    const bool plane = (o.Layer == glK1 && b.GroundPlane1) || (o.Layer == glK2 && b.GroundPlane2);
    if (plane) {
      // The whole board dark, every object of the side cut out with its gap, then the objects.
      FilledBoard(g, b);
      g.ClearPolarity();
      PlotteLayout(g, b, o, true);
      g.DarkPolarity();
    }
    PlotteLayout(g, b, o, false);
    if (o.BohrungenFrei)
      GerberFreistanzen(g, b, o);
  }
  return g.FinishFile();
}

std::string PlotteUmrissfile(const TGerberBoard &board, int language) {
  TGerberFile g;
  g.MirrorWidth = board.Width;
  g.StartFile(language == 1 ? "BOARDOUTLINE" : "PLATINENUMRISS");
  Outline(g, board);
  return g.FinishFile();
}

void ExportGerber(const std::string &path, const TGerberBoard &board, const TGerberOptions &o) {
  SaveOutputFile(path, PlotteGerberfile(board, o));
}
