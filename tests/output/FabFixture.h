#pragma once
// A small two-sided board for the fabrication package tests: 40 x 30 mm, a track on each copper
// side away from the middle (so a mirrored file shows it at the wrong place), a through-plated
// pad pair, an SMD pad on top, a silkscreen line on side 1 and nothing on silkscreen 2.

#include <memory>

#include "model/Board.h"
#include "model/Common.h"
#include "model/Objekt.h"

inline void BuildFabBoard(TBoardSettings &s, TObjektList &l) {
  s.Width = 4000;
  s.Height = 3000;
  auto add = [&l](std::unique_ptr<TObjekt> o) -> TObjekt & {
    o->Clearance = 40;
    l.push_back(std::move(o));
    return *l.back();
  };
  auto top = NewTrack(100, 3); // copper 2, y 25 mm in the file frame, x 5..15 mm
  AddPoint(*top, {500, -500});
  AddPoint(*top, {1500, -500});
  add(std::move(top));
  auto bottom = NewTrack(100, 1); // copper 1, y 10 mm, x 25..35 mm
  AddPoint(*bottom, {2500, -2000});
  AddPoint(*bottom, {3500, -2000});
  add(std::move(bottom));
  TObjekt &a = add(NewPad({2000, -1500}, 90, 40, 1, 1));
  TObjekt &b = add(NewPad({2000, -1500}, 90, 40, 3, 1));
  a.Partner = &b;
  b.Partner = &a;
  add(NewSmdPad({1000, -2500}, 200, 100, 3)); // (10, 5) mm
  auto silk = NewTrack(50, 2);                // silkscreen 1, y 15 mm, x 5..15 mm
  AddPoint(*silk, {500, -1500});
  AddPoint(*silk, {1500, -1500});
  add(std::move(silk));
}
