#include <gtest/gtest.h>

#include "model/Board.h"
#include "model/Common.h"

namespace {

struct TRecordingListener : TDocumentListener {
  int BoardLists = 0, CurrentBoards = 0, UiStates = 0, Layers = 0, Views = 0, Areas = 0;
  void ViewChanged() override { ++Views; }
  void AreaChanged(const TRect &) override { ++Areas; }
  void BoardListChanged() override { ++BoardLists; }
  void CurrentBoardChanged() override { ++CurrentBoards; }
  void UiStateChanged() override { ++UiStates; }
  void LayersChanged() override { ++Layers; }
};

// A document with boards "A", "B", "C"; the last one made is current.
struct DocumentTest : ::testing::Test {
  TDocument Doc;
  TRecordingListener Listener;
  void SetUp() override {
    InitDocument(Doc);
    Doc.Boards[0]->Name = "A";
    NewBoard(Doc, "B");
    NewBoard(Doc, "C");
    Doc.AddListener(&Listener);
    Doc.Modified = false;
  }
  std::string Names() const {
    std::string s;
    for (auto &b : Doc.Boards)
      s += b->Name;
    return s;
  }
};

// Every header field a value of its own, none the default; the active layer is visible.
TBoardSettings UnusualSettings() {
  TBoardSettings s;
  s.Width = 12345;
  s.Height = 6789;
  s.GroundPlane1 = 1;
  s.GroundPlane2 = 2;
  s.Grid = 127.0;
  s.Zoom = 0.37;
  s.ScrollX = 321;
  s.ScrollY = 654;
  s.ActiveLayer = 2;
  s.LayerVisible = {0, 1, 1, 0};
  s.CopyShown1 = 1;
  s.CopyShown2 = 3;
  s.CopyFile1 = "copy1.bmp";
  s.CopyFile2 = "copy2.bmp";
  s.CopyDpi1 = 150;
  s.CopyDpi2 = 300;
  s.CopyOffsetX1 = -5;
  s.CopyOffsetX2 = 11;
  s.CopyOffsetY1 = -13;
  s.CopyOffsetY2 = 7;
  s.CopyColor1 = 0x102030;
  s.CopyColor2 = 255;
  s.Origin = {1500, -2500};
  return s;
}

} // namespace

TEST(Document, InitialStateHasOneCurrentBoardWithDefaults) {
  for (int language : {0, 1}) {
    TDocument doc;
    doc.Language = language;
    InitDocument(doc);
    ASSERT_EQ(doc.Boards.size(), 1u);
    EXPECT_EQ(doc.Boards[0]->Name, language ? "Board 1" : "Platine 1");
    EXPECT_EQ(doc.CurrentBoard, 0);
    EXPECT_EQ(doc.CurObjects, &doc.Boards[0]->Objects);
    EXPECT_EQ(doc.Cur, TBoardSettings{});
    EXPECT_EQ(doc.Cur.ActiveLayer, 3);
    EXPECT_FALSE(doc.Modified);
    EXPECT_FALSE(doc.SnapshotsSuspended);
    EXPECT_FALSE(doc.PaintSuspended);
  }
  EXPECT_EQ(DefaultBoardName(0, 12), "Platine 12");
  EXPECT_EQ(DefaultBoardName(1, 3), "Board 3");
}

TEST_F(DocumentTest, NewBoardBecomesCurrentAndNamesAreLimited) {
  NewBoard(Doc, std::string(40, 'x'));
  EXPECT_EQ(Doc.CurrentBoard, 3);
  EXPECT_EQ(Doc.Boards[3]->Name, std::string(30, 'x'));
  EXPECT_GE(Listener.BoardLists, 1);
  EXPECT_GE(Listener.CurrentBoards, 1);
  EXPECT_FALSE(Doc.Modified); // the menu command sets it, loading does not
}

TEST_F(DocumentTest, SwitchingAwayAndBackRestoresTheBoardStateExactly) {
  SwitchBoard(Doc, 1);
  TBoardSettings s = UnusualSettings();
  // The active layer is visible in a consistent state.
  Doc.Cur = s;
  SwitchBoard(Doc, 0);
  EXPECT_EQ(Doc.Cur.ActiveLayer, 3);
  EXPECT_EQ(Doc.Cur.LayerVisible, (std::array<uint8_t, 4>{1, 1, 1, 1}));
  EXPECT_EQ(Doc.Cur.Zoom, 0.1);
  EXPECT_EQ(Doc.CurObjects, &Doc.Boards[0]->Objects);
  SwitchBoard(Doc, 1);
  EXPECT_EQ(Doc.Cur, s);
  EXPECT_EQ(Doc.CurObjects, &Doc.Boards[1]->Objects);
  EXPECT_FALSE(Doc.Modified);
  EXPECT_FALSE(Doc.SnapshotsSuspended);
  EXPECT_FALSE(Doc.PaintSuspended);
}

// The working copy takes every header field on a switch, and every field goes back into the
// header when the board is stored.
TEST_F(DocumentTest, WorkingCopyTakesAndStoresEveryHeaderField) {
  const TBoardSettings s = UnusualSettings();
  Doc.Boards[0]->Settings = s;
  SwitchBoard(Doc, 0);
  EXPECT_EQ(Doc.Cur, s);
  Doc.Boards[0]->Settings = TBoardSettings{};
  StoreCurrentBoard(Doc);
  EXPECT_EQ(Doc.Boards[0]->Settings, s);
}

TEST_F(DocumentTest, HiddenActiveLayerInHeaderIsShownAfterSwitching) {
  // Whether the previous board showed the layer or hid it, the switched-to board shows it.
  for (uint8_t previouslyVisible : {0, 1}) {
    SwitchBoard(Doc, 0);
    Doc.Cur.ActiveLayer = 1;
    Doc.Cur.LayerVisible = {1, 1, previouslyVisible, 1};
    Doc.Boards[1]->Settings.ActiveLayer = 3;
    Doc.Boards[1]->Settings.LayerVisible = {1, 0, 0, 1};
    SwitchBoard(Doc, 1);
    EXPECT_EQ(Doc.Cur.ActiveLayer, 3);
    EXPECT_TRUE(LayerVisible(Doc, 3)) << int(previouslyVisible);
    EXPECT_FALSE(LayerVisible(Doc, 2));
  }
}

TEST_F(DocumentTest, SwitchingKeepsObjectsAndStacksWithTheirBoard) {
  Doc.Objects().push_back(NewPad({100, -100}, 50, 20, 1, 1));
  TakeSnapshot(Doc);
  SwitchBoard(Doc, 0);
  EXPECT_TRUE(Doc.Objects().empty());
  EXPECT_FALSE(CanUndo(Doc));
  SwitchBoard(Doc, 2);
  EXPECT_EQ(Doc.Objects().size(), 1u);
  EXPECT_TRUE(CanUndo(Doc));
}

TEST_F(DocumentTest, StoreTruncatesScannedCopyNamesTo200) {
  Doc.Cur.CopyFile1 = std::string(250, 'a');
  Doc.Cur.CopyFile2 = "short.bmp";
  StoreCurrentBoard(Doc);
  EXPECT_EQ(Doc.Boards[2]->Settings.CopyFile1, std::string(200, 'a'));
  EXPECT_EQ(Doc.Boards[2]->Settings.CopyFile2, "short.bmp");
}

TEST_F(DocumentTest, ReorderMovesTheCurrentBoardWithItsState) {
  struct Case {
    int start;
    void (*move)(TDocument &);
    const char *names;
    int current;
    bool modified;
  } cases[] = {
      {2, MoveBoardRight, "ABC", 2, false}, {2, MoveBoardLast, "ABC", 2, false},
      {0, MoveBoardLeft, "ABC", 0, false},  {0, MoveBoardFirst, "ABC", 0, false},
      {0, MoveBoardRight, "BAC", 1, true},  {0, MoveBoardLast, "BCA", 2, true},
      {2, MoveBoardLeft, "ACB", 1, true},   {2, MoveBoardFirst, "CAB", 0, true},
      {1, MoveBoardLast, "ACB", 2, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "start " << c.start << " expect " << c.names);
    SetUp();
    SwitchBoard(Doc, c.start);
    Doc.Modified = false;
    const std::string moved = Doc.Boards[c.start]->Name;
    Doc.Cur.Grid = 50.0 + c.start; // unsaved working state travels with the board
    TObjektList *objects = Doc.CurObjects;
    c.move(Doc);
    EXPECT_EQ(Names(), c.names);
    EXPECT_EQ(Doc.CurrentBoard, c.current);
    EXPECT_EQ(Doc.Boards[c.current]->Name, moved);
    EXPECT_EQ(Doc.CurObjects, objects);
    EXPECT_EQ(Doc.Cur.Grid, 50.0 + c.start);
    EXPECT_EQ(Doc.Modified, c.modified);
  }
}

TEST_F(DocumentTest, DeletingTheCurrentBoardMakesItsSuccessorCurrent) {
  SwitchBoard(Doc, 1);
  Doc.Boards[2]->Settings.Grid = 111.0;
  ASSERT_TRUE(DeleteBoard(Doc, 1));
  EXPECT_EQ(Names(), "AC");
  EXPECT_EQ(Doc.CurrentBoard, 1);
  EXPECT_EQ(Doc.Cur.Grid, 111.0);
  EXPECT_EQ(Doc.CurObjects, &Doc.Boards[1]->Objects);
  EXPECT_TRUE(Doc.Modified);

  // The last board deleted: the new last one becomes current.
  Doc.Boards[0]->Settings.Zoom = 0.5;
  ASSERT_TRUE(DeleteBoard(Doc, 1));
  EXPECT_EQ(Names(), "A");
  EXPECT_EQ(Doc.CurrentBoard, 0);
  EXPECT_EQ(Doc.Cur.Zoom, 0.5);
}

TEST_F(DocumentTest, DeletingTheLastBoardIsRefusedWithBothTexts) {
  ASSERT_TRUE(DeleteBoard(Doc, 2));
  ASSERT_TRUE(DeleteBoard(Doc, 1));
  Doc.Modified = false;
  TBiText refusal;
  EXPECT_FALSE(DeleteBoard(Doc, 0, &refusal));
  EXPECT_EQ(refusal.De, "Die letzte Platine kann nicht gelöscht werden.");
  EXPECT_EQ(refusal.En, "A project must at least contains one board.");
  EXPECT_EQ(Doc.Boards.size(), 1u);
  EXPECT_EQ(Doc.CurrentBoard, 0);
  EXPECT_FALSE(Doc.Modified);
}

TEST_F(DocumentTest, DeletingAnotherBoardKeepsTheCurrentWorkingState) {
  Doc.Cur.Zoom = 0.77; // not yet stored into board C's header
  ASSERT_TRUE(DeleteBoard(Doc, 0));
  EXPECT_EQ(Names(), "BC");
  EXPECT_EQ(Doc.CurrentBoard, 1);
  EXPECT_EQ(Doc.Cur.Zoom, 0.77);
  EXPECT_EQ(Doc.CurObjects, &Doc.Boards[1]->Objects);
}

TEST_F(DocumentTest, RemoveAllBoardsEmptiesTheDocument) {
  Doc.ProjectTitle = "T";
  Doc.ProjectComment = "C";
  RemoveAllBoards(Doc);
  EXPECT_TRUE(Doc.Boards.empty());
  EXPECT_EQ(Doc.CurrentBoard, -1);
  EXPECT_EQ(Doc.CurObjects, nullptr);
  EXPECT_TRUE(Doc.ProjectTitle.empty());
  EXPECT_TRUE(Doc.ProjectComment.empty());
  EXPECT_FALSE(Doc.ClosingAll);
  EXPECT_FALSE(Doc.PaintSuspended);
}

TEST(Document, DeleteQuestionQuotesTheName) {
  TBiText q = DeleteBoardQuestion("Netzteil \x80");
  EXPECT_EQ(q.De, "Möchten Sie die Platine \"Netzteil €\" wirklich löschen?");
  EXPECT_EQ(q.En, "Delete board \"Netzteil €\" ?");
}

TEST_F(DocumentTest, ViewLayerTogglesOtherLayersAndUnmarksTheirObjects) {
  auto &list = Doc.Objects();
  list.push_back(NewPad({0, 0}, 50, 20, 1, 1));
  list.push_back(NewPad({500, 0}, 50, 20, 3, 1));
  list[0]->Selected = list[1]->Selected = 1;
  ASSERT_EQ(Doc.Cur.ActiveLayer, 3);

  SetViewLayer(Doc, 3); // the active layer cannot be hidden
  EXPECT_TRUE(LayerVisible(Doc, 3));
  EXPECT_EQ(list[1]->Selected, 1);

  const int uiRefreshes = Listener.UiStates;
  SetViewLayer(Doc, 1);
  EXPECT_FALSE(LayerVisible(Doc, 1));
  EXPECT_EQ(list[0]->Selected, 0);
  EXPECT_GT(Listener.UiStates, uiRefreshes); // the selection commands follow the unmarking
  EXPECT_EQ(list[1]->Selected, 1);
  SetViewLayer(Doc, 1);
  EXPECT_TRUE(LayerVisible(Doc, 1));

  EXPECT_TRUE(LayerVisible(Doc, 5));
  EXPECT_TRUE(LayerVisible(Doc, 6));
  EXPECT_FALSE(LayerVisible(Doc, 7));
}

TEST_F(DocumentTest, ActiveLayerIsShownWhenChosen) {
  SetViewLayer(Doc, 2);
  ASSERT_FALSE(LayerVisible(Doc, 2));
  Listener.Layers = 0;
  SetActiveLayer(Doc, 2);
  EXPECT_EQ(Doc.Cur.ActiveLayer, 2);
  EXPECT_TRUE(LayerVisible(Doc, 2));
  EXPECT_EQ(Listener.Layers, 2); // shown, then made active
  SetActiveLayer(Doc, 2);
  EXPECT_EQ(Listener.Layers, 2);
  SetActiveLayer(Doc, 9);
  EXPECT_EQ(Doc.Cur.ActiveLayer, 2);
}

TEST_F(DocumentTest, InvalidActiveLayerInHeaderFallsBackToTheDefault) {
  Doc.Boards[0]->Settings.ActiveLayer = 0;
  SwitchBoard(Doc, 0);
  EXPECT_EQ(Doc.Cur.ActiveLayer, 3);
}

TEST_F(DocumentTest, SwitchingRepaintsOnceAfterRestoring) {
  auto &list = Doc.Boards[0]->Objects;
  list.push_back(NewPad({0, 0}, 50, 20, 2, 1));
  list.back()->Selected = 1;
  Doc.Boards[0]->Settings.LayerVisible = {1, 0, 1, 1}; // the toggle unmarks the pad
  Listener = TRecordingListener{};
  SwitchBoard(Doc, 0);
  EXPECT_EQ(list.back()->Selected, 0);
  EXPECT_EQ(Listener.CurrentBoards, 1);
  EXPECT_EQ(Listener.Views, 1);
  EXPECT_EQ(Listener.Areas, 0);
  EXPECT_GE(Listener.UiStates, 1);
  EXPECT_FALSE(Doc.PaintSuspended);
}

// Every listener hears every notice; one that removes a later listener, or itself, while being
// told keeps the removed one from hearing anything more (it may be destroyed already).
TEST_F(DocumentTest, SeveralListenersAndRemovalWhileNotifying) {
  struct TRemover : TDocumentListener {
    TDocument *Doc = nullptr;
    TDocumentListener *Victim = nullptr;
    int Views = 0;
    void ViewChanged() override {
      ++Views;
      if (Victim)
        Doc->RemoveListener(Victim);
    }
  };
  TRecordingListener second;
  TRemover remover;
  remover.Doc = &Doc;
  Doc.AddListener(&remover);
  Doc.AddListener(&second);
  Doc.AddListener(&second); // added once only
  EXPECT_EQ(Doc.Listeners().size(), 3u);

  Doc.NotifyView();
  EXPECT_EQ(Listener.Views, 1);
  EXPECT_EQ(remover.Views, 1);
  EXPECT_EQ(second.Views, 1);

  remover.Victim = &second;
  Doc.NotifyView();
  EXPECT_EQ(Listener.Views, 2);
  EXPECT_EQ(second.Views, 1); // removed before its turn
  remover.Victim = &remover;
  Doc.NotifyView();
  Doc.NotifyView();
  EXPECT_EQ(remover.Views, 3);
  EXPECT_EQ(Listener.Views, 4);
  EXPECT_EQ(Doc.Listeners(), std::vector<TDocumentListener *>{&Listener});
  // Painting suspended: no repaint notices, but the others still arrive.
  Doc.PaintSuspended = true;
  Doc.NotifyView();
  Doc.NotifyArea(TRect{});
  Doc.NotifyUi();
  EXPECT_EQ(Listener.Views, 4);
  EXPECT_EQ(Listener.Areas, 0);
  EXPECT_EQ(Listener.UiStates, 1);
  Doc.PaintSuspended = false;
}
