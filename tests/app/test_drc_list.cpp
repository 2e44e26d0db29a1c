// The design-rule list of the Functions menu: it lists the violations of the current board,
// choosing one selects its objects and zooms to them, and a list that no longer fits the board is
// filled anew instead of choosing a stranger's objects.

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QListWidget>

#include "AppTestSupport.h"
#include "app/BoardView.h"
#include "app/DrcDlg.h"
#include "app/Unit1.h"
#include "model/Common.h"
#include "model/Geometry.h"

namespace {
// Two foreign pads 0.1 mm apart (their clearance asks for 0.4 mm) and one far away.
void TwoPadsTooClose(TDocument &doc) {
  TObjektList &list = *doc.CurObjects;
  list.clear();
  for (TPoint c : {TPoint{2000, -2000}, TPoint{2190, -2000}, TPoint{12000, -8000}}) {
    auto pad = NewPad(c, 90, 30, 3, 1);
    pad->Clearance = 40;
    list.push_back(std::move(pad));
  }
}

size_t SelectedCount(const TDocument &doc) {
  size_t n = 0;
  for (const auto &o : *doc.CurObjects)
    n += o->Selected != 0;
  return n;
}
} // namespace

TEST(DrcList, ListsChoosesAndRefreshesWhenTheBoardChanged) {
  TAppFixture fx;
  auto form = fx.MakeForm();
  TDocument &doc = form->Document();
  TwoPadsTooClose(doc);
  ASSERT_TRUE(form->DesignRegeln1->isEnabled());
  form->DesignRegeln1->trigger();
  TDrcDlg *dlg = form->DesignRuleList();
  ASSERT_NE(dlg, nullptr);
  EXPECT_TRUE(dlg->isVisible());
  EXPECT_FALSE(dlg->isModal());
  ASSERT_EQ(dlg->LB_Verletzungen->count(), 1);
  ASSERT_EQ(dlg->Violations().size(), 1u);
  EXPECT_EQ(dlg->Violations()[0].Kind, vkClearance);

  const double zoomBefore = form->BoardView()->V.T.Zoom;
  dlg->Choose(0);
  QCoreApplication::processEvents();
  EXPECT_EQ(SelectedCount(doc), 2u);
  EXPECT_TRUE((*doc.CurObjects)[0]->Selected && (*doc.CurObjects)[1]->Selected);
  EXPECT_GT(form->BoardView()->V.T.Zoom, zoomBefore); // zoomed in on the two pads
  EXPECT_TRUE(form->ZoomVorher1->isEnabled());        // and the view it left is remembered

  // The pads are moved apart and one is added: the list no longer fits the board, so choosing
  // fills it anew (now clean) and selects nothing.
  DeselectAll(doc);
  MoveObjekt(*(*doc.CurObjects)[1], 1000, 0);
  doc.CurObjects->push_back(NewPad({6000, -6000}, 90, 30, 3, 1));
  dlg->Choose(0);
  EXPECT_EQ(dlg->LB_Verletzungen->count(), 0);
  EXPECT_EQ(SelectedCount(doc), 0u);
}
