// Our Gerber and drill files as gerbv reads them: copper and clear where the board has them.

#include <gtest/gtest.h>

#include "GerbvProbe.h"
#include "output/Drill.h"
#include "output/GerberExport.h"

namespace {
// A 40 x 30 mm board; y of the file frame = board y + 30 mm.
struct TRenderBoard {
  TBoardSettings Settings;
  TObjektList Objects;
  TRenderBoard() {
    Settings.Width = 4000;
    Settings.Height = 3000;
  }
  TObjekt &Add(std::unique_ptr<TObjekt> o, int32_t clearance = 40) {
    o->Clearance = clearance;
    Objects.push_back(std::move(o));
    return *Objects.back();
  }
  void Track(uint8_t layer, int32_t width, std::vector<TPoint> pts) {
    auto t = NewTrack(width, layer);
    for (TPoint p : pts)
      AddPoint(*t, p);
    Add(std::move(t));
  }
  TGerberBoard Board() const { return GerberBoardOf(Settings, Objects); }
};

struct TProbe {
  double X, Y; // mm, file frame
  bool Dark;
  const char *What;
};

void ExpectProbes(const TGerbvImage &img, std::initializer_list<TProbe> probes) {
  if (img.Image.isNull())
    return;
  for (const TProbe &p : probes)
    EXPECT_EQ(img.Dark(p.X, p.Y), p.Dark) << p.What << " at (" << p.X << ", " << p.Y << ") mm";
}
} // namespace

TEST(GerbvRender, GroundPlaneWithGapsPunchedHolesAndKeepOut) {
  TRenderBoard b;
  b.Settings.GroundPlane1 = 1;
  b.Track(1, 80, {{500, -1500}, {2000, -1500}});  // 0.8 mm track at y = 15 mm
  b.Add(NewPad({1000, -800}, 90, 40, 1, 1));      // round pad at (10, 22)
  b.Add(NewPad({2500, -800}, 90, 40, 1, 2));      // octagon at (25, 22)
  b.Add(NewPad({3000, -2500}, 60, 30, 1, 4));     // rounded, horizontal, at (30, 5)
  b.Add(NewPad({1000, -2500}, 50, 50, 1, 1), 30); // bare hole at (10, 5)
  TObjekt &keepOut = b.Add(NewZone(0, 1));
  keepOut.Cutout = 1;
  for (TPoint p :
       {TPoint{3200, -1200}, TPoint{3800, -1200}, TPoint{3800, -1800}, TPoint{3200, -1800}})
    AddPoint(keepOut, p);
  TGerberOptions o = GerberDefaults(glK1);
  o.BohrungenFrei = true;
  const TGerbvImage img = Render("plane.gbr", PlotteGerberfile(b.Board(), o), 42, 32);
  ExpectProbes(img, {
                        {15, 15, true, "track centre line"},
                        {15, 15.6, false, "gap beside the track"},
                        {15, 14.4, false, "gap below the track"},
                        {15, 16.5, true, "plane beyond the gap"},
                        {10, 22, false, "punched hole"},
                        {10.7, 22, true, "pad copper around the hole"},
                        {11.1, 22, false, "gap around the pad"},
                        {12, 22, true, "plane"},
                        {25, 22, false, "octagon's hole"},
                        {25.7, 22, true, "octagon copper"},
                        {28.9, 5, true, "left end of the rounded pad"},
                        {31.1, 5, true, "right end of the rounded pad"},
                        {10, 5, false, "bare hole"},
                        {10.7, 5, false, "margin around the bare hole"},
                        {35, 15, false, "keep-out area"},
                        {38.8, 15, true, "plane beside the keep-out area"},
                        {5, 28, true, "plane in a free corner"},
                    });
}

TEST(GerbvRender, TracksRingsAndMirroring) {
  TRenderBoard b;
  b.Track(3, 100, {{500, -500}, {1000, -500}}); // copper 2, x 5..10 mm at y 25 mm
  TObjekt &ring = b.Add(NewCircle({2000, -1500}, 300, 200, 1, 3));
  ring.Angle = 0, ring.Dim3 = 90;          // quarter from +x to +y, radius 2..3 mm
  TGerberOptions o = GerberDefaults(glK2); // mirrored
  const TGerbvImage mirrored = Render("mirrored.gbr", PlotteGerberfile(b.Board(), o), 42, 32);
  ExpectProbes(mirrored, {
                             {32.5, 25, true, "mirrored track"},
                             {7.5, 25, false, "unmirrored place of the track"},
                             {40 - 20 - 2.5 * 0.7071, 15 + 2.5 * 0.7071, true, "mirrored arc"},
                             {20 + 2.5 * 0.7071, 15 + 2.5 * 0.7071, false, "unmirrored arc"},
                             {20, 15 - 2.5, false, "outside the quarter"},
                             {0.0, 15, true, "board outline"},
                         });
  o.Spiegeln = false;
  const TGerbvImage plain = Render("plain.gbr", PlotteGerberfile(b.Board(), o), 42, 32);
  ExpectProbes(plain, {
                          {7.5, 25, true, "track"},
                          {32.5, 25, false, "no mirrored track"},
                          {20 + 2.5 * 0.7071, 15 + 2.5 * 0.7071, true, "arc"},
                          {20 + 2.5, 15, true, "arc start"},
                          {20, 15 + 2.5, true, "arc end"},
                          {20 - 2.5, 15, false, "beyond the arc"},
                      });
}

TEST(GerbvRender, InvertedSolderMask) {
  TRenderBoard b;
  b.Add(NewPad({1000, -1000}, 90, 40, 1, 3));   // square at (10, 20), opening +0.3 mm
  b.Add(NewSmdPad({3000, -1000}, 200, 100, 1)); // 2 x 1 mm at (30, 20), opening +0.1 mm
  TGerberOptions o = GerberDefaults(glLStop1);
  o.Invertieren = true;
  const TGerbvImage img = Render("mask.gbr", PlotteGerberfile(b.Board(), o), 42, 32);
  ExpectProbes(img, {
                        {5, 5, true, "masked board"},
                        {10, 20, false, "pad opening"},
                        {11.1, 20, false, "pad opening margin"},
                        {11.4, 20, true, "beyond the pad opening"},
                        {31.05, 20, false, "SMD opening margin"},
                        {31.3, 20, true, "beyond the SMD opening"},
                    });
}

TEST(GerbvRender, DrillHitsInMillimetreAndInch) {
  TRenderBoard b;
  b.Add(NewPad({1000, -2500}, 90, 50, 1, 1)); // 1.0 mm hole at (10, 5) in the file frame
  b.Add(NewPad({2500, -1000}, 90, 40, 1, 1)); // 0.8 mm hole at (25, 20)
  const struct {
    const char *Name;
    bool Inch, Side2, KeepZeros;
    int Dec;
  } cases[] = {
      {"mm32.drl", false, false, false, 2}, {"mm33.drl", false, false, true, 3},
      {"in33.drl", true, false, false, 3},  {"in32lz.drl", true, false, true, 2},
      {"side2.drl", false, true, false, 2},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    TDrillOptions o;
    ApplyDrillUnit(o, c.Inch);
    o.Nachkomma = c.Dec;
    o.VonSeite2 = c.Side2;
    o.NullenEntfernen = !c.KeepZeros;
    const TGerbvImage img = Render(c.Name, DrillFile(b.Settings, b.Objects, o), 42, 32);
    const double x1 = c.Side2 ? 30 : 10, x2 = c.Side2 ? 15 : 25;
    ExpectProbes(img, {
                          {x1, 5, true, "first hole"},
                          {x1 + 0.8, 5, false, "beside the first hole"},
                          {x2, 20, true, "second hole"},
                          {1, 0.5, false, "where a misread format would put the hole"},
                          {c.Side2 ? 10.0 : 30.0, 5, false, "mirror image of the first hole"},
                      });
  }
}
