// The numeric field of the tool panel, the tool-panel coupling and the two-part hints.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include "AppTestSupport.h"
#include "app/Texts.h"
#include "app/Unit1.h"
#include "app/widgets/LaySpinEdit.h"
#include "files/LayoutFile.h"

TEST(LaySpinEdit, ReadsClampsAndFormatsWithAPoint) {
  TLaySpinEdit e;
  e.NachkommaStellen = 2;
  e.Max = 10.0;
  struct Case {
    QString text;
    double value;
  } reads[] = {{"1.25", 1.25}, {"12", 10.0},   {"-3", 0.0},  {"abc", 0.0},
               {"", 0.0},      {" 2.5 ", 2.5}, {"1,5", 1.5}, {"1,2.5", 0.0}};
  for (const Case &c : reads) {
    e.Edit()->setText(c.text);
    EXPECT_DOUBLE_EQ(e.Value(), c.value) << c.text.toStdString();
  }
  struct Write {
    double value;
    QString text;
  } writes[] = {{1.0, "1.00"}, {0.126, "0.13"}, {20.0, "10.00"}, {-1.0, "0.00"}};
  for (const Write &w : writes) {
    e.SetValue(w.value);
    EXPECT_EQ(e.Text(), w.text) << w.value;
  }
}

TEST(LaySpinEdit, KnobClicksAndDragsStepTheValue) {
  TLaySpinEdit e;
  e.show();
  e.SetValue(0.8);
  QTest::mouseClick(e.Knob(), Qt::LeftButton);
  EXPECT_EQ(e.Text(), "0.9");
  QTest::mouseClick(e.Knob(), Qt::RightButton);
  QTest::mouseClick(e.Knob(), Qt::RightButton);
  EXPECT_EQ(e.Text(), "0.7");
  // A drag of 20 pixels upward gives two steps and no extra step at the release.
  const QPoint start(7, 7);
  QTest::mousePress(e.Knob(), Qt::LeftButton, {}, start);
  QMouseEvent move(QEvent::MouseMove, QPointF(7, -13), e.Knob()->mapToGlobal(QPointF(7, -13)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(e.Knob(), &move);
  QTest::mouseRelease(e.Knob(), Qt::LeftButton, {}, QPoint(7, -13));
  EXPECT_EQ(e.Text(), "0.9");
  // Steps stop at the limits.
  e.SetValue(99.9);
  QTest::mouseClick(e.Knob(), Qt::LeftButton);
  EXPECT_EQ(e.Text(), "99.9");
}

TEST(ToolPanel, DiameterFieldsStayConsistentAndAreRemembered) {
  TAppFixture fx;
  auto form = fx.MakeForm();
  EXPECT_EQ(form->SE_Breite->Text(), "0.8");
  EXPECT_EQ(form->SE_Aussen->Text(), "1.8");
  EXPECT_EQ(form->SE_FreistanzOffset->Text(), "0.40");
  // A drill larger than the pad pulls the outer diameter along.
  form->SE_Innen->Edit()->setFocus();
  form->SE_Innen->Edit()->setText("2.0");
  EXPECT_EQ(form->SE_Aussen->Text(), "2.0");
  EXPECT_EQ(form->Tool.OuterDiameter, 200);
  EXPECT_EQ(form->Tool.DrillDiameter, 200);
  // The outer diameter below the drill pulls the drill along.
  form->SE_Aussen->Edit()->setFocus();
  form->SE_Aussen->Edit()->setText("1.5");
  EXPECT_EQ(form->SE_Innen->Text(), "1.5");
  EXPECT_EQ(form->Remembered.DrillDiameter, 150);
  EXPECT_EQ(form->Remembered.OuterDiameter, 150);
}

TEST(Hints, ShortPartIsTheTooltipLongPartGoesToTheStatusLabel) {
  struct Case {
    QString hint, tip, status;
  } cases[] = {{"Connections|Draw rubberbands", "Connections", "Draw rubberbands"},
               {"|Pad container", "", "Pad container"},
               {"Save", "Save", "Save"}};
  for (const Case &c : cases) {
    QString tip, status;
    SplitHint(c.hint, tip, status);
    EXPECT_EQ(tip, c.tip);
    EXPECT_EQ(status, c.status);
  }
  TAppFixture fx;
  auto form = fx.MakeForm();
  QStatusTipEvent e(form->SB_Connect->statusTip());
  QApplication::sendEvent(form.get(), &e);
  EXPECT_EQ(form->L_Hilfetext->text(), "Luftlinien zeichnen, um Verbindungen zu markieren");
}

TEST(ToolPanel, FieldsTurnRedWhileObjectsOfTheirKindAreSelected) {
  TAppFixture fx;
  auto form = fx.MakeForm();
  TObjektList &list = *form->Document().CurObjects;
  list.push_back(NewTrack(40, 3));
  list.push_back(NewSmdPad({100, -100}, 90, 180, 1));
  list[0]->Selected = 1;
  form->RefreshUiState();
  EXPECT_EQ(form->SE_Breite->EditBKColor(), QColor(Qt::red));
  EXPECT_EQ(form->SE_Breite->EditTextColor(), QColor(Qt::white));
  EXPECT_EQ(form->SE_SMDPad_X->EditBKColor(), QColor(Qt::black));
  EXPECT_EQ(form->SE_FreistanzOffset->EditBKColor(), QColor(Qt::black)); // no ground plane
  list[0]->Selected = 0;
  list[1]->Selected = 1;
  form->Document().Cur.GroundPlane2 = 1; // active layer 3 lies on side 2
  form->RefreshUiState();
  EXPECT_EQ(form->SE_Breite->EditBKColor(), QColor(Qt::black));
  EXPECT_EQ(form->SE_SMDPad_Y->EditBKColor(), QColor(Qt::red));
  EXPECT_EQ(form->SE_FreistanzOffset->EditBKColor(), QColor(Qt::red));

  // Hovering a tool marks the fields it uses; leaving gives the selection cue back.
  auto *pad = form->P_Tools->findChild<QToolButton *>("SB_CircleButton");
  ASSERT_NE(pad, nullptr);
  QEvent enter(QEvent::Enter), leave(QEvent::Leave);
  QApplication::sendEvent(pad, &enter);
  EXPECT_EQ(form->SE_Aussen->EditBKColor(), QColor(Qt::red));
  EXPECT_EQ(form->SE_Innen->EditBKColor(), QColor(Qt::red));
  EXPECT_EQ(form->SE_SMDPad_Y->EditBKColor(), QColor(Qt::red));
  QApplication::sendEvent(pad, &leave);
  EXPECT_EQ(form->SE_Aussen->EditBKColor(), QColor(Qt::black));
  EXPECT_EQ(form->SE_SMDPad_Y->EditBKColor(), QColor(Qt::red));
}

TEST(Hints, TooltipsOfTheMainWindowFollowTheHintSwitch) {
  TAppFixture fx;
  auto form = fx.MakeForm();
  QWidget *button = form->ToolBar1->widgetForAction(form->TB_Neu);
  ASSERT_NE(button, nullptr);
  for (bool on : {false, true}) {
    form->SetHintsEnabled(on);
    QToolTip::hideText();
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(button, &help);
    EXPECT_EQ(QToolTip::isVisible(), on);
    EXPECT_EQ(form->Hinweistexte1->isChecked(), on);
  }
  QToolTip::hideText();
}

TEST(ToolPanel, ClearanceCaptionComesAndGoesWithTheGroundPlane) {
  TAppFixture fx;
  auto form = fx.MakeForm();
  QLabel *caption = form->SE_FreistanzOffset->CaptionLabel();
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->text(), "Abstand [mm]");
  // No ground plane at start: neither the field nor its caption is shown.
  EXPECT_FALSE(form->SE_FreistanzOffset->isVisible());
  EXPECT_FALSE(caption->isVisible());
  EXPECT_FALSE(form->SperrflaecheButton->isVisible());
  for (bool on : {true, false, true}) {
    // The keep-out button comes and goes with the field and is released by the ground-plane
    // button.
    form->SB_Sperrflaeche->setChecked(true);
    form->SB_AutoMasse->trigger();
    EXPECT_EQ(form->SE_FreistanzOffset->isVisible(), on);
    EXPECT_EQ(caption->isVisible(), on);
    EXPECT_EQ(form->SperrflaecheButton->isVisible(), on);
    EXPECT_FALSE(form->SB_Sperrflaeche->isChecked());
  }
  // It selects the area tool and stays down while new areas become keep-out areas.
  ASSERT_TRUE(form->SB_Sperrflaeche->isEnabled());
  form->SB_Sperrflaeche->trigger();
  EXPECT_TRUE(form->SB_Polygon->isChecked());
  EXPECT_TRUE(form->SB_Sperrflaeche->isChecked());
  EXPECT_TRUE(form->Session().Tools.KeepOut);
  form->SB_Line->trigger();
  EXPECT_FALSE(form->SB_Sperrflaeche->isChecked());
  EXPECT_FALSE(form->Session().Tools.KeepOut);
  // Another active side without a plane hides both.
  form->SetActiveLayer(1);
  EXPECT_FALSE(form->SE_FreistanzOffset->isVisible());
  EXPECT_FALSE(form->SperrflaecheButton->isVisible());
  // The other fields keep their captions.
  EXPECT_TRUE(form->SE_Breite->CaptionLabel()->isVisible());
}

TEST(ToolPanel, ATypedWidthReachesTheSelectionAsOneUndoStep) {
  TAppFixture fx;
  auto form = fx.MakeForm();
  TDocument &doc = form->Document();
  TObjektList &list = *doc.CurObjects;
  auto track = NewTrack(40, 3);
  AddPoint(*track, {0, 0});
  AddPoint(*track, {1000, 0});
  list.push_back(std::move(track));
  list.push_back(NewCircle({3000, -3000}, 300, 260, 1, 3)); // copper width 40 too
  for (auto &o : list) {
    o->Clearance = kDefaultClearance;
    o->Selected = 1;
  }
  form->RefreshUiState();
  EXPECT_EQ(form->SE_Breite->Text(), "0.4"); // the width the track and the ring share
  const std::string before = LayoutBytes(doc);

  QLineEdit *edit = form->SE_Breite->Edit();
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, "1.2");
  edit->clearFocus(); // leaving the field ends the stretch of typing
  QTest::qWait(20);
  EXPECT_EQ(list[0]->Dim3, 120);
  EXPECT_EQ(list[1]->Dim1, 340); // the ring keeps its middle radius of 280
  EXPECT_EQ(list[1]->Dim2, 220);
  EXPECT_EQ(doc.Current()->UndoStack.size(), 1u);
  form->Rueckgaengig1->trigger();
  EXPECT_EQ(LayoutBytes(doc), before);

  // Selected again the field shows the selection's width; deselected, the width typed last.
  for (auto &o : *doc.CurObjects)
    o->Selected = 1;
  form->RefreshUiState();
  EXPECT_EQ(form->SE_Breite->Text(), "0.4");
  for (auto &o : *doc.CurObjects)
    o->Selected = 0;
  form->RefreshUiState();
  EXPECT_EQ(form->SE_Breite->Text(), "1.2");
}

TEST(ToolPanel, TypedDrillPullsTheOuterDiameterOfTheSelectedPadAlong) {
  TAppFixture fx;
  auto form = fx.MakeForm();
  TObjektList &list = *form->Document().CurObjects;
  list.push_back(NewPad({0, 0}, 90, 30, 3, 1));
  list[0]->Clearance = kDefaultClearance;
  list[0]->Selected = 1;
  form->RefreshUiState();
  EXPECT_EQ(form->SE_Aussen->Text(), "1.8");
  EXPECT_EQ(form->SE_Innen->Text(), "0.6");
  QLineEdit *edit = form->SE_Innen->Edit();
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, "2");
  EXPECT_EQ(form->SE_Aussen->Text(), "2.0");
  EXPECT_EQ(list[0]->Dim1, 100);
  EXPECT_EQ(list[0]->Dim2, 100);
  EXPECT_EQ(form->Document().Current()->UndoStack.size(), 1u);
}

TEST(ToolPanel, AValueSetOutsideTheFieldIsAnUndoStepOfItsOwn) {
  TAppFixture fx;
  auto form = fx.MakeForm();
  TDocument &doc = form->Document();
  auto track = NewTrack(40, 3);
  AddPoint(*track, {0, 0});
  AddPoint(*track, {1000, 0});
  track->Clearance = kDefaultClearance;
  track->Selected = 1;
  doc.CurObjects->push_back(std::move(track));
  form->RefreshUiState();
  // As a preset does it: the field is set while the user is not typing in it.
  form->SE_Breite->SetValue(0.6);
  form->SE_Breite->SetValue(0.7);
  EXPECT_EQ((*doc.CurObjects)[0]->Dim3, 70);
  EXPECT_EQ(doc.Current()->UndoStack.size(), 2u);
}
