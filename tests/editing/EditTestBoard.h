#pragma once
// A document with one board of 160 x 100 mm on the 2.54 mm grid, and short ways to put objects
// on it for the edit command tests.

#include <gtest/gtest.h>

#include <string>

#include "files/LayoutFile.h"
#include "model/Board.h"
#include "model/Common.h"
#include "model/StrokeFont.h"

struct TEditTestBoard {
  TDocument Doc;
  TEditTestBoard() { InitDocument(Doc); }

  TObjektList &List() { return Doc.Objects(); }
  TObjekt &Add(std::unique_ptr<TObjekt> o, std::vector<int32_t> groups = {}, bool select = true) {
    o->Groups = std::move(groups);
    o->Clearance = kDefaultClearance;
    o->Selected = select ? 1 : 0;
    List().push_back(std::move(o));
    return *List().back();
  }
  TObjekt &Pad(TPoint c, std::vector<int32_t> groups = {}, bool select = true) {
    return Add(NewPad(c, 60, 25, lyCopper1, 1), std::move(groups), select);
  }
  TObjekt &Smd(TPoint c, std::vector<int32_t> groups = {}, bool select = true) {
    return Add(NewSmdPad(c, 120, 60, lyCopper1), std::move(groups), select);
  }
  TObjekt &Track(std::vector<TPoint> points, std::vector<int32_t> groups = {}, bool select = true) {
    auto t = NewTrack(30, lyCopper1);
    t->Points = std::move(points);
    return Add(std::move(t), std::move(groups), select);
  }
  TObjekt &Zone(std::vector<TPoint> points, bool select = true) {
    auto z = NewZone(20, lyCopper2);
    z->Points = std::move(points);
    z->Filled = 1;
    return Add(std::move(z), {}, select);
  }
  TObjekt &Line(TPoint a, TPoint b, bool select = true) {
    auto l = std::make_unique<TObjekt>();
    l->Typ = okLine;
    l->Layer = lySilk1;
    l->X = a.X;
    l->Y = a.Y;
    l->Dim1 = b.X;
    l->Dim2 = b.Y;
    l->Dim3 = 20;
    return Add(std::move(l), {}, select);
  }
  TObjekt &FontText(TPoint a, TPoint b, bool select = true) {
    auto t = std::make_unique<TObjekt>();
    t->Typ = okFontText;
    t->Layer = lySilk1;
    t->X = a.X;
    t->Y = a.Y;
    t->Dim1 = b.X;
    t->Dim2 = b.Y;
    t->Text = "OLD";
    return Add(std::move(t), {}, select);
  }
  TObjekt &Ring(TPoint c, int32_t start = 0, int32_t stop = 0, bool select = true) {
    auto r = NewCircle(c, 200, 150, 1, lySilk2);
    r->Angle = start;
    r->Dim3 = stop;
    return Add(std::move(r), {}, select);
  }
  // A stroke text "R1" 1 mm high with its strokes.
  TObjekt &Text(TPoint anchor, uint8_t layer = lySilk1, bool select = true) {
    auto t = NewText(anchor, "R1", false, false, layer, 0, tsNormal, twNormal, 100);
    GenerateTextStrokes(*t, kDefaultClearance);
    return Add(std::move(t), {}, select);
  }
  // A through-plated pad: the pad on layer 1 and its twin on layer 3, both selected.
  std::pair<TObjekt *, TObjekt *> PlatedPair(TPoint c, bool select = true) {
    TObjekt &a = Pad(c, {}, select);
    TObjekt &b = Add(NewPad(c, 60, 25, lyCopper2, 1), {}, select);
    a.Partner = &b;
    b.Partner = &a;
    return {&a, &b};
  }
  static void Connect(TObjekt &a, TObjekt &b) {
    a.Connections.push_back(&b);
    b.Connections.push_back(&a);
  }
  // The bytes the files layer writes for the document.
  std::string Saved() const { return LayoutBytes(Doc); }
};

// The rectangle lies within the area (both normalised).
inline bool Covers(const TRect &area, const TRect &r) {
  return area.Left <= r.Left && area.Top <= r.Top && area.Right >= r.Right &&
         area.Bottom >= r.Bottom;
}
