// "Zoom objects" and "Zoom selection" fit the objects into what stays visible of the drawing
// area: 10 pixels of margin on every side, inside the scroll bars the fitted board brings.

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <algorithm>

#include "AppTestSupport.h"
#include "app/BoardView.h"
#include "app/Unit1.h"
#include "model/Common.h"
#include "model/Geometry.h"

namespace {
struct TMargins {
  int Left, Right, Top, Bottom;
};

// The extent's pixel rectangle inside the visible part of the view.
TMargins MarginsOf(TForm1 &form, const TRect &e) {
  const TBoardView &v = *form.BoardView();
  const QWidget *vp = form.ScrollBoxEx1->viewport();
  const TPoint a = v.V.T.BoardToScreen({e.Left, e.Top});
  const TPoint b = v.V.T.BoardToScreen({e.Right, e.Bottom});
  return {std::min(a.X, b.X), vp->width() - std::max(a.X, b.X), std::min(a.Y, b.Y),
          vp->height() - std::max(a.Y, b.Y)};
}
} // namespace

TEST(ZoomFit, ObjectsAndSelectionLeaveTheMarginInsideTheScrollBars) {
  struct TCase {
    const char *Name;
    std::vector<TPoint> Pads; // pad centres
    bool Selection;           // zoom to the last two pads, selected
  } cases[] = {
      {"wide row", {{2000, -5000}, {14000, -5000}}, false},
      {"tall column", {{8000, -1500}, {8000, -8500}}, false},
      {"whole board", {{400, -400}, {15600, -9600}}, false},
      {"two pads on the right", {{3000, -3000}, {11000, -6000}, {15000, -6500}}, true},
      {"two pads at the bottom", {{3000, -3000}, {6000, -9000}, {7000, -8000}}, true},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Name);
    TAppFixture fx;
    auto form = fx.MakeForm();
    form->resize(1000, 760);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    TDocument &doc = form->Document();
    for (TPoint p : c.Pads) {
      auto pad = NewPad(p, 180, 80, 1, 1);
      pad->Clearance = 40;
      doc.Objects().push_back(std::move(pad));
    }
    if (c.Selection)
      for (size_t i = doc.Objects().size() - 2; i < doc.Objects().size(); ++i)
        doc.Objects()[i]->Selected = 1;
    doc.NotifyView();
    form->RefreshUiState();
    QApplication::processEvents();
    ASSERT_TRUE((c.Selection ? form->ZoomMarkierung1 : form->ZoomObjekte1)->isEnabled());
    (c.Selection ? form->ZoomMarkierung1 : form->ZoomObjekte1)->trigger();
    QApplication::processEvents();
    const TRect e = c.Selection ? SelectionExtent(doc) : ObjectsExtent(doc.Objects());
    const TMargins m = MarginsOf(*form, e);
    // Rounding of the zoom and the scroll position may take a pixel.
    for (int side : {m.Left, m.Right, m.Top, m.Bottom})
      EXPECT_GE(side, 9) << m.Left << " " << m.Right << " " << m.Top << " " << m.Bottom;
    // Fitted: one direction is filled up to its margins.
    EXPECT_LE(std::min(m.Left + m.Right, m.Top + m.Bottom), 22)
        << m.Left << " " << m.Right << " " << m.Top << " " << m.Bottom;
    // The view's own idea of the visible area is the scroll area's.
    EXPECT_EQ(form->BoardView()->V.ClientW, form->ScrollBoxEx1->viewport()->width());
    EXPECT_EQ(form->BoardView()->V.ClientH, form->ScrollBoxEx1->viewport()->height());
  }
}
