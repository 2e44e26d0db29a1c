// Qt's own dialogs (file, colour, the standard buttons) speak the interface language chosen in
// "SPRACHE.INI", not Qt's English.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>

#include "AppTestSupport.h"
#include "app/Unit1.h"

namespace {
QString LabelText(QWidget &dialog, const char *name) {
  auto *label = dialog.findChild<QLabel *>(name);
  return label ? label->text() : QStringLiteral("<no %1>").arg(name);
}

QString CancelText(QWidget &dialog) {
  for (auto *box : dialog.findChildren<QDialogButtonBox *>())
    if (QAbstractButton *b = box->button(QDialogButtonBox::Cancel))
      return b->text();
  return "<no cancel button>";
}
} // namespace

TEST(QtDialogLanguage, FileAndColourDialogsSpeakTheInterfaceLanguage) {
  struct TCase {
    int Language;
    QString LookIn, FileName, Cancel, ColourTitle, OpenTitle;
  };
  const TCase cases[] = {
      {0, "Suchen in:", "Datei&name:", "Abbrechen", "Farbauswahl", "Öffnen"},
      {1, "Look in:", "File &name:", "Cancel", "Select Color", "Open"},
      {0, "Suchen in:", "Datei&name:", "Abbrechen", "Farbauswahl", "Öffnen"},
  };
  for (const TCase &c : cases) {
    TAppFixture fx;
    fx.SetLanguage(c.Language);
    auto form = fx.MakeForm();
    QFileDialog files(form.get());
    files.setOption(QFileDialog::DontUseNativeDialog);
    EXPECT_EQ(LabelText(files, "lookInLabel").toStdString(), c.LookIn.toStdString());
    EXPECT_EQ(LabelText(files, "fileNameLabel").toStdString(), c.FileName.toStdString());
    EXPECT_EQ(CancelText(files).toStdString(), c.Cancel.toStdString());
    // A file dialog without a title of its own (the scanned copy's) is titled by Qt.
    EXPECT_EQ(files.windowTitle().toStdString(), c.OpenTitle.toStdString());
    QColorDialog colours(form.get());
    colours.setOption(QColorDialog::DontUseNativeDialog);
    EXPECT_EQ(colours.windowTitle().toStdString(), c.ColourTitle.toStdString());
    EXPECT_EQ(CancelText(colours).toStdString(), c.Cancel.toStdString());
  }
}
