#pragma once
// Small boards built in code for the connectivity and routing tests.

#include <initializer_list>
#include <memory>

#include "model/Board.h"
#include "model/Common.h"
#include "model/Objekt.h"

struct TTestBoard {
  TDocument Doc;
  TTestBoard(int32_t width = 16000, int32_t height = 10000) {
    InitDocument(Doc);
    Doc.Cur.Width = width;
    Doc.Cur.Height = height;
    Doc.Cur.ActiveLayer = 3;
  }
  TObjektList &List() { return *Doc.CurObjects; }
  TObjekt &At(size_t i) { return *List()[i]; }
  int Add(std::unique_ptr<TObjekt> o, int32_t clearance = 40) {
    o->Clearance = clearance;
    List().push_back(std::move(o));
    return static_cast<int>(List().size() - 1);
  }
  int Track(uint8_t layer, int32_t width, std::initializer_list<TPoint> points,
            int32_t clearance = 40) {
    auto t = NewTrack(width, layer);
    for (TPoint p : points)
      AddPoint(*t, p);
    return Add(std::move(t), clearance);
  }
  int Zone(uint8_t layer, std::initializer_list<TPoint> points, bool keepOut,
           int32_t clearance = 40) {
    auto z = NewZone(10, layer);
    for (TPoint p : points)
      AddPoint(*z, p);
    z->Cutout = keepOut ? 1 : 0;
    return Add(std::move(z), clearance);
  }
  int Pad(uint8_t layer, TPoint c, int32_t radius = 90, int32_t drill = 40, uint8_t shape = 1,
          int32_t clearance = 40) {
    return Add(NewPad(c, radius, drill, layer, shape), clearance);
  }
  int Smd(uint8_t layer, TPoint c, int32_t w = 120, int32_t h = 160, int32_t clearance = 40) {
    return Add(NewSmdPad(c, w, h, layer), clearance);
  }
  void Connect(int a, int b) {
    At(size_t(a)).Connections.push_back(&At(size_t(b)));
    At(size_t(b)).Connections.push_back(&At(size_t(a)));
  }
  std::vector<int> Selected() {
    std::vector<int> s;
    for (size_t i = 0; i < List().size(); ++i)
      if (List()[i]->Selected)
        s.push_back(static_cast<int>(i));
    return s;
  }
};
