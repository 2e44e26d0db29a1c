// The tool panel's fields and the selection on the real window, reached by clicks in the drawing
// area: the width a track and a ring share, the values the user typed coming back once nothing is
// selected, and the knob dragged over a selection.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "AppTestSupport.h"
#include "app/BoardView.h"
#include "app/Unit1.h"
#include "app/widgets/LaySpinEdit.h"
#include "files/LayoutFile.h"
#include "model/Common.h"

namespace {
// A track (index 0) of the given width and a ring of outer radius 300 and inner radius 260
// (copper width 40), both on copper 2.
struct TPanelWindow {
  TAppFixture Fx;
  std::unique_ptr<TForm1> Form;
  static constexpr TPoint kTrack{1500, -1000}, kEmpty{7000, -4500};
  explicit TPanelWindow(int32_t trackWidth) {
    const QString path = Fx.File("panel.lay");
    TDocument doc;
    InitDocument(doc);
    doc.Cur.Width = 8000;
    doc.Cur.Height = 5000;
    doc.Cur.Zoom = 0.11;
    auto track = NewTrack(trackWidth, 3);
    AddPoint(*track, {1000, -1000});
    AddPoint(*track, {2000, -1000});
    doc.CurObjects->push_back(std::move(track));
    doc.CurObjects->push_back(NewCircle({3000, -3000}, 300, 260, 0, 3));
    for (auto &o : *doc.CurObjects)
      o->Clearance = kDefaultClearance;
    WriteLayout(doc, path.toStdString());
    Form = Fx.MakeForm({path});
    Form->resize(1200, 800);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    QCoreApplication::processEvents();
  }
  TObjekt &Object(size_t i) { return *(*Form->Document().CurObjects)[i]; }
  void Click(TPoint at, bool shift = false) {
    const QPoint px = Form->BoardView()->CanvasTransform().map(QPointF(at.X, at.Y)).toPoint();
    QTest::mouseClick(Form->PaintBox1, Qt::LeftButton, shift ? Qt::ShiftModifier : Qt::NoModifier,
                      px);
    QCoreApplication::processEvents();
  }
  QPoint Px(TPoint at) const {
    return Form->BoardView()->CanvasTransform().map(QPointF(at.X, at.Y)).toPoint();
  }
  // A selection rectangle dragged from one empty point to another.
  void Frame(TPoint from, TPoint to) {
    QTest::mousePress(Form->PaintBox1, Qt::LeftButton, Qt::NoModifier, Px(from));
    QTest::mouseMove(Form->PaintBox1, (Px(from) + Px(to)) / 2);
    QTest::mouseMove(Form->PaintBox1, Px(to));
    QTest::mouseRelease(Form->PaintBox1, Qt::LeftButton, Qt::NoModifier, Px(to));
    QCoreApplication::processEvents();
  }
  QString Width() const { return Form->SE_Breite->Text(); }
};
} // namespace

TEST(ToolPanelSelection, TheWidthFieldShowsTheCopperWidthATrackAndARingShare) {
  struct TCase {
    int32_t TrackWidth;
    const char *Shown; // after selecting the track and the ring at once
  } cases[] = {
      {40, "0.4"}, // the ring's 300 - 260
      {50, "0.8"}, // mixed widths: the field keeps what it showed
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.TrackWidth);
    TPanelWindow w(c.TrackWidth);
    ASSERT_EQ(w.Width(), "0.8");
    w.Frame({700, -700}, {3500, -3500});
    ASSERT_TRUE(w.Object(0).Selected && w.Object(1).Selected);
    EXPECT_EQ(w.Width(), c.Shown);
    EXPECT_EQ(w.Form->SE_Breite->EditBKColor(), QColor(Qt::red));
  }
}

TEST(ToolPanelSelection, DeselectedTheFieldsShowWhatTheUserTypedNotTheLastSelection) {
  TPanelWindow w(40);
  // Typed with nothing selected: remembered.
  QLineEdit *edit = w.Form->SE_Breite->Edit();
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, "1.5");
  w.Form->PaintBox1->setFocus();
  // The track shows its own width, and a click on the empty board brings the typed one back.
  w.Click(TPanelWindow::kTrack);
  EXPECT_EQ(w.Width(), "0.4");
  EXPECT_EQ(w.Object(0).Dim3, 40); // taking over a value changes nothing
  w.Click(TPanelWindow::kEmpty);
  EXPECT_EQ(w.Width(), "1.5");
  EXPECT_EQ(w.Form->SE_Breite->EditBKColor(), QColor(Qt::black));
  EXPECT_EQ(w.Form->Tool.TrackWidth, 150);
}

TEST(ToolPanelSelection, AKnobDragOf20PixelsUpAddsTwoStepsToTheSelectionAsOneUndoStep) {
  TPanelWindow w(40);
  w.Click(TPanelWindow::kTrack);
  ASSERT_EQ(w.Width(), "0.4");
  QWidget *knob = w.Form->SE_Breite->Knob();
  const QPoint start = knob->rect().center();
  const QPoint end = start - QPoint(0, 20);
  QTest::mousePress(knob, Qt::LeftButton, {}, start);
  QMouseEvent move(QEvent::MouseMove, QPointF(end), knob->mapToGlobal(QPointF(end)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(knob, &move);
  QTest::mouseRelease(knob, Qt::LeftButton, {}, end);
  QCoreApplication::processEvents();
  EXPECT_EQ(w.Width(), "0.6"); // no extra step at the release
  EXPECT_EQ(w.Object(0).Dim3, 60);
  EXPECT_EQ(w.Form->Document().Current()->UndoStack.size(), 1u);
  // The focus went back to the drawing area; the spun value is the one remembered.
  EXPECT_TRUE(w.Form->PaintBox1->hasFocus());
  w.Click(TPanelWindow::kEmpty);
  EXPECT_EQ(w.Width(), "0.6");
}
