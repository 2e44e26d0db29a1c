// The editor session outlives the window that works on it: closing the window leaves document,
// tool values and presets behind, with no listener of the window left on the document.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "AppTestSupport.h"
#include "app/Unit1.h"
#include "model/Common.h"

TEST(EditorSession, OutlivesTheWindowThatWorkedOnIt) {
  TAppFixture fx;
  TEditorSession session;
  {
    TForm1 form({}, false, nullptr, &session);
    form.show();
    QTest::qWait(20);
    EXPECT_EQ(&form.Document(), &session.Doc);
    // The window, its drawing area and its macro panel.
    EXPECT_EQ(session.Doc.Listeners().size(), 3u);
    ASSERT_TRUE(form.OpenLayout(QString(PLATORIX_SOURCE_DIR) + "/examples/example.lay"));
    // A typed value lands in the session's tool values.
    auto *width = form.findChild<QWidget *>("SE_Breite")->findChild<QLineEdit *>();
    ASSERT_NE(width, nullptr);
    width->setFocus();
    width->setText("1.5");
    EXPECT_EQ(session.Tools.Tool.TrackWidth, 150);
    SelectAll(session.Doc);
    // The window goes while its field still has the focus and a refresh is pending.
  }
  EXPECT_TRUE(session.Doc.Listeners().empty());
  EXPECT_EQ(session.Tools.Remembered.TrackWidth, 150);
  // The document still works without anyone listening.
  ASSERT_FALSE(session.Doc.CurObjects->empty());
  CopyToClipboard(session.Doc);
  EXPECT_FALSE(session.Doc.Clipboard.empty());
  DeleteSelected(session.Doc);
  EXPECT_TRUE(session.Doc.CurObjects->empty());
}
