// The bundled example layout is the output of BuildExampleDocument; it opens in the editor.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "AppTestSupport.h"
#include "files/LayoutFile.h"

TEST(ExampleLayout, BundledFileIsWhatTheGeneratorWrites) {
  TDocument doc;
  BuildExampleDocument(doc);
  QTemporaryDir tmp;
  const QString fresh = tmp.filePath("example.lay");
  WriteLayout(doc, fresh.toStdString());
  const QString bundled = QString(PLATORIX_SOURCE_DIR) + "/examples/example.lay";
  // PLATORIX_WRITE_EXAMPLE=1 regenerates the bundled file.
  if (qEnvironmentVariableIsSet("PLATORIX_WRITE_EXAMPLE")) {
    QFile::remove(bundled);
    ASSERT_TRUE(QFile::copy(fresh, bundled));
  }
  QFile a(fresh), b(bundled);
  ASSERT_TRUE(a.open(QIODevice::ReadOnly));
  ASSERT_TRUE(b.open(QIODevice::ReadOnly)) << "examples/example.lay missing";
  EXPECT_EQ(a.readAll(), b.readAll());

  TDocument back;
  ReadLayout(back, bundled.toStdString());
  ASSERT_EQ(back.Boards.size(), 1u);
  EXPECT_EQ(back.Cur.Width, 8000);
  EXPECT_EQ(back.CurObjects->size(), doc.CurObjects->size());
}
