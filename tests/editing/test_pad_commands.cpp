// The pad-shape menu, the through-plating switch and the arc of rings on the selection.

#include <gtest/gtest.h>

#include "EditTestBoard.h"
#include "editing/Create.h"
#include "editing/PadCommands.h"
#include "editing/UndoStep.h"

namespace {
void Connect(TObjekt &a, TObjekt &b) {
  a.Connections.push_back(&b);
  b.Connections.push_back(&a);
}

struct TPairBoard : TEditTestBoard {
  TToolState Tools;
  TObjekt *Side1 = nullptr, *Side2 = nullptr, *Other1 = nullptr, *Other2 = nullptr;
  // A through-plated pair (side 2 first, as a pad placed on K2 makes it), each side connected to
  // a pad of its own side.
  TPairBoard() {
    Add(NewPad({1000, -1000}, 90, 30, lyCopper2, 1), {}, false);
    ThroughPlatePad(List(), 0);
    Side2 = List()[0].get();
    Side1 = List()[1].get();
    Other1 = &Pad({3000, -1000}, {}, false);
    Other2 = &Add(NewPad({3000, -3000}, 90, 30, lyCopper2, 1), {}, false);
    Connect(*Side1, *Other1);
    Connect(*Side2, *Other2);
    SelectObjekt(Doc, 0, 1); // selects the twin as well
  }
};
} // namespace

TEST(PadCommands, ThroughPlatingOffKeepsThePadOfTheActiveSideWithAllConnections) {
  for (int active : {lyCopper1, lySilk2}) {
    SCOPED_TRACE(active);
    TPairBoard b;
    b.Doc.Cur.ActiveLayer = active;
    const std::string before = LayoutBytes(b.Doc);
    TObjekt *keep = active == lyCopper1 ? b.Side1 : b.Side2;
    {
      TUndoStep step(b.Doc);
      step.Run([&] { return !SetThroughPlating(b.Doc, b.Tools, false).empty(); });
    }
    EXPECT_FALSE(b.Tools.ThroughPlating);
    ASSERT_EQ(b.List().size(), 3u);
    EXPECT_TRUE(std::any_of(b.List().begin(), b.List().end(),
                            [&](const auto &o) { return o.get() == keep; }));
    EXPECT_EQ(keep->Partner, nullptr);
    // Both connections of the pair now end at the pad that stayed, and only there.
    EXPECT_EQ(keep->Connections,
              (std::vector<TObjekt *>{active == lyCopper1 ? b.Other1 : b.Other2,
                                      active == lyCopper1 ? b.Other2 : b.Other1}));
    EXPECT_EQ(b.Other1->Connections, (std::vector<TObjekt *>{keep}));
    EXPECT_EQ(b.Other2->Connections, (std::vector<TObjekt *>{keep}));
    Undo(b.Doc);
    EXPECT_EQ(LayoutBytes(b.Doc), before);
  }
}

TEST(PadCommands, ThroughPlatingOnGivesSelectedPadsTheirTwinsOnce) {
  TEditTestBoard b;
  TToolState tools;
  b.Pad({0, 0});
  b.Pad({500, 0}, {}, false);
  EXPECT_EQ(SetThroughPlating(b.Doc, tools, true).size(), 1u);
  ASSERT_EQ(b.List().size(), 3u);
  EXPECT_EQ(b.List()[1]->Layer, lyCopper2);
  EXPECT_EQ(b.List()[0]->Partner, b.List()[1].get());
  EXPECT_EQ(b.List()[2]->Partner, nullptr); // not selected
  // Already in line: nothing changes.
  EXPECT_TRUE(SetThroughPlating(b.Doc, tools, true).empty());
  EXPECT_EQ(b.List().size(), 3u);
}

TEST(PadCommands, AShapeGoesToTheToolAndTheSelectedPads) {
  TEditTestBoard b;
  TToolState tools;
  b.Pad({0, 0});
  b.Pad({500, 0}, {}, false);
  b.Smd({900, 0});
  EXPECT_EQ(SetPadShape(b.Doc, tools, 7).size(), 2u); // before and after of the one pad
  EXPECT_EQ(tools.PadShape, 7);
  EXPECT_EQ(b.List()[0]->PadForm, 7);
  EXPECT_EQ(b.List()[1]->PadForm, 1);
  EXPECT_TRUE(SetPadShape(b.Doc, tools, 0).empty()); // no shape: ignored
  EXPECT_EQ(tools.PadShape, 7);
  EXPECT_EQ(PadShapeImage(7, false), 6);
  EXPECT_EQ(PadShapeImage(7, true), 15);
}

TEST(PadCommands, TheArcComesFromTheLastSelectedRingAndGoesToAll) {
  TEditTestBoard b;
  EXPECT_EQ(SelectedArc(b.Doc), TArcParams{});
  auto ring = [&](int32_t start, int32_t stop, bool select) -> TObjekt & {
    TObjekt &r = b.Add(NewCircle({0, 0}, 300, 200, 1, lyCopper1), {}, select);
    r.Angle = start;
    r.Dim3 = stop;
    return r;
  };
  ring(10, 20, true);
  ring(90, 180, true);
  ring(5, 6, false);
  EXPECT_EQ(SelectedArc(b.Doc), (TArcParams{90, 180, false}));
  EXPECT_FALSE(ApplyArc(b.Doc, TArcParams{45, 270, true}).empty());
  for (size_t i = 0; i < 2; ++i)
    EXPECT_EQ((TArcParams{b.List()[i]->Angle, b.List()[i]->Dim3, b.List()[i]->Filled != 0}),
              (TArcParams{45, 270, true}));
  EXPECT_EQ(b.List()[2]->Angle, 5);
  EXPECT_TRUE(ApplyArc(b.Doc, TArcParams{45, 270, true}).empty()); // no change the second time
}
