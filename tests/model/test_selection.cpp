#include <gtest/gtest.h>

#include <algorithm>

#include "model/Board.h"
#include "model/Common.h"
#include "model/Geometry.h"

namespace {

struct TAreaListener : TDocumentListener {
  std::vector<TRect> Areas;
  void AreaChanged(const TRect &r) override { Areas.push_back(r); }
};

struct SelectionTest : ::testing::Test {
  TDocument Doc;
  TAreaListener Listener;
  void SetUp() override {
    InitDocument(Doc);
    Doc.AddListener(&Listener);
  }
  TObjektList &List() { return Doc.Objects(); }
  TObjekt &Add(std::unique_ptr<TObjekt> o, std::vector<int32_t> groups = {}) {
    o->Groups = std::move(groups);
    o->Clearance = kDefaultClearance;
    List().push_back(std::move(o));
    return *List().back();
  }
  TObjekt &AddTrack(uint8_t layer, TPoint a, TPoint b, std::vector<int32_t> groups = {}) {
    auto t = NewTrack(30, layer);
    AddPoint(*t, a);
    AddPoint(*t, b);
    return Add(std::move(t), std::move(groups));
  }
  // Pad pair of a through-plated pad: a on layer 1, its twin on layer 3.
  std::pair<TObjekt *, TObjekt *> AddPartners(TPoint c) {
    TObjekt &a = Add(NewPad(c, 60, 25, 1, 1));
    TObjekt &b = Add(NewPad(c, 60, 25, 3, 1));
    a.Partner = &b;
    b.Partner = &a;
    return {&a, &b};
  }
  std::string SelectedMask() {
    std::string s;
    for (auto &o : List())
      s += o->Selected ? '1' : '0';
    return s;
  }
  bool Contains(const std::vector<TObjekt *> &v, const TObjekt *o) {
    return std::find(v.begin(), v.end(), o) != v.end();
  }
  // The index of the object within the current list, -1 when not in it.
  int IndexOf(const TObjekt *o) {
    for (size_t i = 0; i < List().size(); ++i)
      if (List()[i].get() == o)
        return static_cast<int>(i);
    return -1;
  }
};

void Connect(TObjekt &a, TObjekt &b) {
  a.Connections.push_back(&b);
  b.Connections.push_back(&a);
}

} // namespace

TEST_F(SelectionTest, GroupMemberSelectsByOutermostIdOnly) {
  AddTrack(1, {0, 0}, {100, 0}, {1, 5});    // inner group 1 inside outer group 5
  AddTrack(1, {0, -100}, {100, -100}, {1}); // member of group 1 but not of group 5
  AddTrack(1, {0, -200}, {100, -200}, {2, 5});
  AddTrack(1, {0, -300}, {100, -300}, {5, 7}); // 5 is inner here, outermost is 7
  AddTrack(1, {0, -400}, {100, -400});
  SelectObjekt(Doc, 0, 1);
  EXPECT_EQ(SelectedMask(), "10100");
  EXPECT_FALSE(Listener.Areas.empty());
  SelectObjekt(Doc, 2, 0);
  EXPECT_EQ(SelectedMask(), "00000");

  // Selecting an already selected object leaves its group alone.
  List()[0]->Selected = 1;
  SelectObjekt(Doc, 0, 1);
  EXPECT_EQ(SelectedMask(), "10000");
  DeselectAll(Doc);
  EXPECT_EQ(SelectedMask(), "00000");
}

TEST_F(SelectionTest, PartnerPadsAreSelectedTogether) {
  auto [a, b] = AddPartners({1000, -1000});
  TObjekt &grouped = Add(NewPad({2000, -1000}, 60, 25, 1, 1), {3});
  auto [c, d] = AddPartners({3000, -1000});
  c->Groups = {3};
  SelectObjekt(Doc, 1, 1);
  EXPECT_EQ(a->Selected, 1);
  SelectObjekt(Doc, 0, 0);
  EXPECT_EQ(b->Selected, 0);
  // A pad reached through its group passes the selection on to its partner.
  SelectObjekt(Doc, IndexOf(&grouped), 1);
  EXPECT_EQ(SelectedMask(), "00111");
  EXPECT_EQ(d->Selected, 1);
}

TEST_F(SelectionTest, SelectAllTakesVisibleLayersOnly) {
  AddTrack(1, {0, 0}, {100, 0});
  AddTrack(2, {0, 0}, {100, 0});
  AddTrack(3, {0, 0}, {100, 0});
  AddTrack(4, {0, 0}, {100, 0}, {1});
  AddTrack(2, {0, -50}, {100, -50}, {1}); // hidden layer, but grouped with a visible object
  SetViewLayer(Doc, 2);
  SelectAll(Doc);
  EXPECT_EQ(SelectedMask(), "10111");
}

TEST_F(SelectionTest, BuildGroupOnlyWhenTheSelectionIsNotOneGroup) {
  struct Case {
    std::vector<std::vector<int32_t>> groups; // of the selected objects
    bool newId;
  } cases[] = {
      {{std::vector<int32_t>{}}, false},
      {{{}, {}}, true},
      {{{4}, {4}}, false},
      {{{1, 4}, {2, 4}}, false},
      {{{4}, {}}, true},
      {{{}, {4}}, true},
      {{{4}, {5}}, true},
  };
  for (const Case &c : cases) {
    SetUp();
    Add(NewSmdPad({0, 0}, 100, 50, 1), {9}); // unselected, holds the largest outermost id
    for (const auto &g : c.groups)
      Add(NewSmdPad({0, 0}, 100, 50, 1), g).Selected = 1;
    BuildGroup(Doc);
    for (size_t i = 0; i < c.groups.size(); ++i) {
      auto expected = c.groups[i];
      if (c.newId)
        expected.push_back(10);
      EXPECT_EQ(List()[i + 1]->Groups, expected) << "case with " << c.groups.size();
    }
    EXPECT_EQ(List()[0]->Groups, std::vector<int32_t>{9});
  }
  SetUp();
  EXPECT_EQ(NextGroupId(List()), 1);
}

TEST_F(SelectionTest, SplitGroupRemovesOneLevel) {
  Add(NewSmdPad({0, 0}, 100, 50, 1), {1, 2}).Selected = 1;
  Add(NewSmdPad({0, 0}, 100, 50, 1), {2}).Selected = 1;
  Add(NewSmdPad({0, 0}, 100, 50, 1)).Selected = 1;
  Add(NewSmdPad({0, 0}, 100, 50, 1), {2});
  SplitGroup(Doc);
  EXPECT_EQ(List()[0]->Groups, std::vector<int32_t>{1});
  EXPECT_TRUE(List()[1]->Groups.empty());
  EXPECT_TRUE(List()[2]->Groups.empty());
  EXPECT_EQ(List()[3]->Groups, std::vector<int32_t>{2});
}

TEST_F(SelectionTest, RenumberClosesGapsKeepingStructure) {
  Add(NewSmdPad({0, 0}, 100, 50, 1), {7, 30});
  Add(NewSmdPad({0, 0}, 100, 50, 1), {12, 30});
  Add(NewSmdPad({0, 0}, 100, 50, 1), {12});
  Add(NewSmdPad({0, 0}, 100, 50, 1));
  RenumberGroups(List());
  EXPECT_EQ(List()[0]->Groups, (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(List()[1]->Groups, (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(List()[2]->Groups, (std::vector<int32_t>{2}));
  EXPECT_TRUE(List()[3]->Groups.empty());
}

TEST_F(SelectionTest, PasteOntoTheOtherSideMovesLayersExceptThroughPlatedPads) {
  Doc.Cur.ActiveLayer = 1;
  AddTrack(1, {0, 0}, {100, 0}).Selected = 1;
  AddTrack(2, {0, -100}, {100, -100}).Selected = 1;
  auto [a, b] = AddPartners({500, -500});
  a->Selected = b->Selected = 1;
  auto text = NewText({0, -1000}, "A", false, false, 2, 0, 1, 1, 200);
  auto stroke = NewTrack(20, 2);
  AddPoint(*stroke, {0, -1000});
  AddPoint(*stroke, {0, -800});
  text->Strokes.push_back(std::move(stroke));
  Add(std::move(text)).Selected = 1;
  CopyToClipboard(Doc);
  EXPECT_EQ(Doc.ClipboardLayer, 1);
  EXPECT_EQ(Doc.Clipboard.size(), 5u);

  Doc.Cur.ActiveLayer = 3;
  Doc.PasteOffset = {0, 0};
  PasteFromClipboard(Doc);
  ASSERT_EQ(List().size(), 10u);
  const uint8_t expected[] = {3, 4, 1, 3, 4};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(List()[5 + i]->Layer, expected[i]) << i;
  EXPECT_EQ(List()[9]->Strokes[0]->Layer, 4);
  // The pasted pads are partners of each other, not of the originals.
  EXPECT_EQ(List()[7]->Partner, List()[8].get());
  EXPECT_EQ(List()[8]->Partner, List()[7].get());

  // Pasting with the same side active keeps the layers.
  Doc.Cur.ActiveLayer = 2;
  PasteFromClipboard(Doc);
  EXPECT_EQ(List()[10]->Layer, 1);
  EXPECT_EQ(List()[11]->Layer, 2);
}

TEST_F(SelectionTest, PastingTwiceMovesOneOffsetFurtherAndFormsOneGroupEach) {
  AddTrack(1, {0, 0}, {100, 0}).Selected = 1;
  Add(NewPad({300, -300}, 50, 20, 1, 1)).Selected = 1;
  Add(NewSmdPad({600, -600}, 80, 40, 1)).Selected = 1;
  Add(NewSmdPad({900, -900}, 80, 40, 1), {4}); // unselected, keeps its own group
  CopyToClipboard(Doc);
  Doc.PasteOffset = {1000, -500};
  PasteFromClipboard(Doc);
  PasteFromClipboard(Doc);
  ASSERT_EQ(List().size(), 10u);
  EXPECT_EQ(List()[4]->Points[0], (TPoint{1000, -500}));
  EXPECT_EQ(List()[7]->Points[0], (TPoint{2000, -1000}));
  EXPECT_EQ(List()[8]->X, 2300);
  EXPECT_EQ(List()[9]->Y, -1600);
  // Each paste is one group of its own; the old group keeps its id after renumbering.
  EXPECT_EQ(List()[3]->Groups, std::vector<int32_t>{1});
  for (int i = 4; i < 7; ++i)
    EXPECT_EQ(List()[i]->Groups, std::vector<int32_t>{2}) << i;
  for (int i = 7; i < 10; ++i)
    EXPECT_EQ(List()[i]->Groups, std::vector<int32_t>{3}) << i;
  // The second paste is selected, nothing else.
  EXPECT_EQ(SelectedMask(), "0000000111");
  EXPECT_EQ(List()[5]->OldGroup, 0);
}

TEST_F(SelectionTest, PastedGroupsStayApartFromExistingOnes) {
  Add(NewSmdPad({0, 0}, 80, 40, 1), {1, 2}).Selected = 1;
  Add(NewSmdPad({0, 0}, 80, 40, 1), {2}).Selected = 1;
  CopyToClipboard(Doc);
  PasteFromClipboard(Doc);
  // Both pasted objects already share an outermost group: no new id is added.
  EXPECT_EQ(List()[2]->Groups, (std::vector<int32_t>{3, 4}));
  EXPECT_EQ(List()[3]->Groups, (std::vector<int32_t>{4}));
  EXPECT_EQ(List()[0]->Groups, (std::vector<int32_t>{1, 2}));
}

TEST_F(SelectionTest, CopiedConnectionsFollowOnlyCopiedPads) {
  TObjekt &p = Add(NewPad({0, 0}, 50, 20, 1, 1));
  TObjekt &q = Add(NewPad({1000, 0}, 50, 20, 1, 1));
  TObjekt &r = Add(NewSmdPad({2000, 0}, 80, 40, 1));
  auto routed = NewTrack(20, 1);
  AddPoint(*routed, {0, 0});
  AddPoint(*routed, {1000, 0});
  routed->Routed = 1;
  routed->RouteStart = &p;
  routed->RouteEnd = &r;
  TObjekt &track = Add(std::move(routed));
  Connect(p, q);
  Connect(p, r);
  p.Selected = r.Selected = track.Selected = 1; // q stays behind
  CopyToClipboard(Doc);
  ASSERT_EQ(Doc.Clipboard.size(), 3u);
  EXPECT_EQ(Doc.Clipboard[0]->Connections, std::vector<TObjekt *>{Doc.Clipboard[1].get()});
  EXPECT_EQ(Doc.Clipboard[2]->RouteStart, Doc.Clipboard[0].get());
  EXPECT_EQ(Doc.Clipboard[2]->RouteEnd, Doc.Clipboard[1].get());

  PasteFromClipboard(Doc);
  TObjekt *pp = List()[4].get(), *pr = List()[5].get(), *pt = List()[6].get();
  EXPECT_EQ(pp->Connections, std::vector<TObjekt *>{pr});
  EXPECT_EQ(pr->Connections, std::vector<TObjekt *>{pp});
  EXPECT_EQ(pt->RouteStart, pp);
  EXPECT_EQ(pt->RouteEnd, pr);
  // The originals keep their connections.
  EXPECT_EQ(p.Connections.size(), 2u);
  EXPECT_EQ(q.Connections, std::vector<TObjekt *>{&p});

  // A pad whose only peer was not copied is pasted without a connection.
  DeselectAll(Doc);
  q.Selected = 1;
  CopyToClipboard(Doc);
  PasteFromClipboard(Doc);
  EXPECT_TRUE(List().back()->Connections.empty());
}

TEST_F(SelectionTest, EmptyClipboardPasteChangesNothing) {
  AddTrack(1, {0, 0}, {100, 0});
  EXPECT_FALSE(PasteFromClipboard(Doc));
  EXPECT_EQ(List().size(), 1u);
  EXPECT_FALSE(CanUndo(Doc));
}

TEST_F(SelectionTest, DeletingPadsLeavesNoReferenceBehind) {
  TObjekt &p = Add(NewPad({0, 0}, 50, 20, 1, 1));
  TObjekt &q = Add(NewPad({1000, 0}, 50, 20, 1, 1));
  TObjekt &r = Add(NewSmdPad({2000, 0}, 80, 40, 1));
  auto routed = NewTrack(20, 1);
  AddPoint(*routed, {0, 0});
  AddPoint(*routed, {1000, 0});
  routed->Routed = 1;
  routed->RouteStart = &q;
  routed->RouteEnd = &p;
  TObjekt &track = Add(std::move(routed));
  Connect(p, q);
  Connect(p, r);
  Connect(q, r);
  auto [a, b] = AddPartners({3000, 0});
  Connect(*a, q);

  SelectObjekt(Doc, 0, 1); // p
  SelectObjekt(Doc, 4, 1); // a, and b with it
  Listener.Areas.clear();
  EXPECT_TRUE(DeleteSelected(Doc));
  ASSERT_EQ(List().size(), 3u);
  EXPECT_EQ(q.Connections, std::vector<TObjekt *>{&r});
  EXPECT_EQ(r.Connections, std::vector<TObjekt *>{&q});
  EXPECT_EQ(track.RouteStart, &q);
  EXPECT_EQ(track.RouteEnd, nullptr);
  EXPECT_FALSE(Listener.Areas.empty());
  EXPECT_FALSE(CanUndo(Doc)); // the undo step is the caller's (editing)

  // One object alone: its twin is no longer a through-plated pad, its peers forget it.
  auto [c, d] = AddPartners({4000, 0});
  Connect(*c, q);
  DeleteObjektAt(IndexOf(c), List());
  EXPECT_EQ(d->Partner, nullptr);
  EXPECT_EQ(q.Connections, std::vector<TObjekt *>{&r});
  DeleteObjektAt(99, List()); // out of range: nothing happens
  EXPECT_EQ(List().size(), 4u);
}

TEST_F(SelectionTest, DeleteWithNothingSelectedChangesNothing) {
  AddTrack(1, {0, 0}, {100, 0});
  Doc.Modified = false;
  EXPECT_FALSE(DeleteSelected(Doc));
  EXPECT_EQ(List().size(), 1u);
  EXPECT_FALSE(CanUndo(Doc));
  EXPECT_FALSE(Doc.Modified);
}

TEST_F(SelectionTest, SelectionExtentIsTheOutlineBoxWithoutClearance) {
  EXPECT_EQ(SelectionExtent(Doc), TRect{});
  Add(NewSmdPad({1000, -1000}, 200, 100, 1)).Selected = 1;
  Add(NewPad({3000, -3000}, 100, 40, 1, 6)).Selected = 1; // 4R x 2R rectangle
  Add(NewSmdPad({9000, -9000}, 200, 100, 1));             // not selected
  EXPECT_EQ(SelectionExtent(Doc), (TRect{900, -3100, 3200, -950}));
}
