// The print dialog in the real window: the file-menu entry and the tool button, printing into a
// PDF file, the preview following options and drags, centring, free scale, calibration, tiles,
// options, colour swatches with their custom colours, the clipboard bitmap, the printer set-up
// and the offsets reset by opening a file.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include "AppTestSupport.h"
#include "app/PrintDlg.h"
#include "app/PrintOptionsDlg.h"
#include "app/PrintPreview.h"
#include "app/Unit1.h"
#include "app/widgets/MySpinEdit.h"
#include "files/LayoutFile.h"

namespace {
bool Dark(QRgb c) { return qGray(c) < 128; }

// The window with a 100 x 50 mm board holding a 6 mm square SMD pad 10 mm from its top-left
// corner on copper 1.
std::unique_ptr<TForm1> PrintForm(TAppFixture &fx) {
  auto form = fx.MakeForm();
  TDocument &doc = form->Document();
  doc.Cur.Width = 10000;
  doc.Cur.Height = 5000;
  doc.Objects().push_back(NewSmdPad({1000, -1000}, 600, 600, 1));
  doc.NotifyView();
  return form;
}

// Opens the dialog as the print command does, without running it modally.
TPrint_Dlg &OpenDialog(TForm1 &form) {
  TPrint_Dlg &dlg = *form.PrintDialog();
  const TDocument &doc = form.Document();
  dlg.SetBoard(*doc.CurObjects, doc.Cur.Width, doc.Cur.Height, false, false, TScannedCopy(),
               TScannedCopy());
  dlg.resize(900, 700);
  dlg.show();
  return dlg;
}

// The preview widget's pixel at a board point of the first copy.
bool PreviewDark(TPrint_Dlg &dlg, QPointF board) {
  const QImage img = dlg.Preview->grab().toImage();
  const TPrintMapping m = dlg.Preview->Mapping();
  const QPointF px(m.Device.x() + (board.x() - m.X0) * m.Sx,
                   m.Device.y() - (board.y() - m.Y0) * m.Sy);
  const double dpr = img.devicePixelRatio();
  return Dark(img.pixel(QPoint(int(px.x() * dpr), int(px.y() * dpr))));
}
} // namespace

TEST(PrintDialog, PrintCommandWritesThePageIntoAPdfFile) {
  TAppFixture fx;
  auto form = PrintForm(fx);
  EXPECT_TRUE(form->Drucken1->isEnabled());
  EXPECT_TRUE(form->TB_Drucken->isEnabled());
  EXPECT_TRUE(form->Druckereinrichtung1->isEnabled());
  const QString pdf = fx.File("page.pdf");
  fx.FileAnswers = {pdf};
  int shown = 0;
  fx.OnDialog = [&](QDialog &d) {
    auto *dlg = qobject_cast<TPrint_Dlg *>(&d);
    if (!dlg)
      return int(QDialog::Rejected);
    ++shown;
    dlg->Printer().setOutputFormat(QPrinter::PdfFormat); // never a real printer in a test
    EXPECT_EQ(dlg->Board.W, 10000);
    EXPECT_EQ(dlg->Board.Objects->size(), 1u);
    dlg->CB_Negativ->setChecked(true);
    return int(QDialog::Accepted);
  };
  form->Drucken1->trigger();
  EXPECT_EQ(shown, 1);
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.read(5) == "%PDF-");
  f.close();

  // The tool button runs the same command; a cancelled file choice writes nothing.
  QFile::remove(pdf);
  fx.FileAnswers = {QString()};
  form->TB_Drucken->trigger();
  EXPECT_EQ(shown, 2);
  EXPECT_FALSE(QFile::exists(pdf));
}

TEST(PrintDialog, PreviewFollowsOptionsDragAndCentre) {
  TAppFixture fx;
  auto form = PrintForm(fx);
  TPrint_Dlg &dlg = OpenDialog(*form);
  EXPECT_TRUE(PreviewDark(dlg, {1000, -1000})); // the pad
  EXPECT_FALSE(PreviewDark(dlg, {5000, -2500}));
  dlg.CB_K1->setChecked(false); // the pad's layer off: gone from the preview
  EXPECT_FALSE(dlg.Settings.K1);
  EXPECT_FALSE(PreviewDark(dlg, {1000, -1000}));
  dlg.CB_K1->setChecked(true);
  dlg.CB_Negativ->setChecked(true); // board filled, the pad clear
  EXPECT_FALSE(PreviewDark(dlg, {1000, -1000}));
  EXPECT_TRUE(PreviewDark(dlg, {5000, -2500}));
  dlg.CB_Negativ->setChecked(false);

  // A drag of 40 pixels right and 20 down moves the board by as much of the sheet.
  const double e = dlg.Preview->Paper().Paper.width() * 100.0 / dlg.Preview->SheetRect().width();
  const int32_t x0 = dlg.Settings.PrintOffsetX, y0 = dlg.Settings.PrintOffsetY;
  const QPoint from = dlg.Preview->PaintBox().center().toPoint();
  QTest::mousePress(dlg.Preview, Qt::LeftButton, {}, from);
  QTest::mouseMove(dlg.Preview, from + QPoint(40, 20));
  EXPECT_NEAR(dlg.Settings.PrintOffsetX, x0 - 40 * e, 1);
  EXPECT_NEAR(dlg.Settings.PrintOffsetY, y0 + 20 * e, 1);
  EXPECT_TRUE(PreviewDark(dlg, {1000, -1000})); // the pad moved along while dragging
  QTest::mouseRelease(dlg.Preview, Qt::LeftButton, {}, from + QPoint(40, 20));
  EXPECT_TRUE(PreviewDark(dlg, {1000, -1000})); // and is drawn anew there
  EXPECT_TRUE(PreviewDark(dlg, {780, -780}));
  EXPECT_FALSE(PreviewDark(dlg, {1400, -1000}));

  dlg.B_Zentrieren->click();
  const QSizeF mm = dlg.PaperGeometry().Printable.size();
  EXPECT_EQ(dlg.Settings.PrintOffsetX, 5000 - int(std::lround(mm.width() * 50)));
  EXPECT_EQ(dlg.Settings.PrintOffsetY, int(std::lround(mm.height() * 50)) - 2500);
  dlg.hide();
}

TEST(PrintDialog, FreeScaleFollowsTheScrollBar) {
  TAppFixture fx;
  auto form = PrintForm(fx);
  TPrint_Dlg &dlg = OpenDialog(*form);
  EXPECT_FALSE(dlg.S_Wert->isEnabled());
  dlg.S_Frei->click();
  EXPECT_TRUE(dlg.S_Wert->isEnabled());
  dlg.Settings.PrintOffsetX = -1000;
  dlg.S_Wert->setValue(20);
  EXPECT_EQ(dlg.L_Scale->text(), "200%");
  EXPECT_DOUBLE_EQ(dlg.Settings.ScaleDivisor, 0.5);
  EXPECT_EQ(dlg.Settings.PrintOffsetX, -500);
  dlg.S_1zu1->click();
  EXPECT_FALSE(dlg.S_Wert->isEnabled());
  EXPECT_DOUBLE_EQ(dlg.Settings.Scale(), 1.0);
  dlg.hide();
}

TEST(PrintDialog, CalibrationRefusesFactorsOutsideTheRange) {
  TAppFixture fx;
  auto form = PrintForm(fx);
  TPrint_Dlg &dlg = *form->PrintDialog();
  struct TCase {
    const char *x, *y;
    bool accepted;
  } cases[] = {{"1.02", "0.98", true}, {"0.8", "1.2", true}, {"1.3", "1", false},
               {"1", "0.79", false},   {"abc", "1", false},  {"", "1", false}};
  for (const TCase &c : cases) {
    SCOPED_TRACE(std::string(c.x) + " " + c.y);
    dlg.Settings.CorrX = dlg.Settings.CorrY = 1.0;
    fx.Messages.clear();
    fx.OnDialog = [&](QDialog &d) {
      auto &k = static_cast<TKorrekturDlg &>(d);
      EXPECT_EQ(k.HKorrektur->text(), "1.00000");
      k.HKorrektur->setText(c.x);
      k.VKorrektur->setText(c.y);
      k.setResult(-1);
      k.OKBtn->click();
      if (k.result() == QDialog::Accepted)
        return int(QDialog::Accepted);
      EXPECT_EQ(k.result(), -1);     // stayed open
      return int(QDialog::Rejected); // then Cancel: the old factors stay
    };
    dlg.KorrekturBtn->click();
    if (c.accepted) {
      EXPECT_TRUE(fx.Messages.empty());
      EXPECT_DOUBLE_EQ(dlg.Settings.CorrX, QString(c.x).toDouble());
      EXPECT_DOUBLE_EQ(dlg.Settings.CorrY, QString(c.y).toDouble());
    } else {
      ASSERT_EQ(fx.Messages.size(), 1u);
      EXPECT_EQ(fx.Messages[0].Text, "Die Korrekturfaktoren müssen\nzwischen 0.8...1.2 liegen.\n");
      EXPECT_EQ(fx.Messages[0].Title, "Platorix");
      EXPECT_DOUBLE_EQ(dlg.Settings.CorrX, 1.0);
    }
  }
}

TEST(PrintDialog, TilesAndOptionsAreStoredInHundredthsOfAMillimetre) {
  TAppFixture fx;
  auto form = PrintForm(fx);
  TPrint_Dlg &dlg = *form->PrintDialog();
  fx.OnDialog = [&](QDialog &d) {
    auto &k = static_cast<TKachel_Dlg &>(d);
    EXPECT_EQ(k.KachelX->value(), 1);
    k.KachelX->setValue(3);
    k.KachelY->setValue(2);
    k.Abstand->SetValue(5.5);
    return int(QDialog::Accepted);
  };
  dlg.KachelBtn->click();
  EXPECT_EQ(dlg.Settings.TilesX, 3);
  EXPECT_EQ(dlg.Settings.TilesY, 2);
  EXPECT_EQ(dlg.Settings.TileGap, 550);
  fx.OnDialog = [&](QDialog &d) {
    auto &o = static_cast<TPrintOptionsDlg &>(d);
    EXPECT_DOUBLE_EQ(o.SE_LABreite->value(), 0.3);
    EXPECT_DOUBLE_EQ(o.SE_Texthoehe->value(), 1.0);
    o.CB_SMDPads->setChecked(false);
    o.SE_LABreite->setValue(0.25);
    o.SE_Texthoehe->setValue(2.5);
    return int(QDialog::Accepted);
  };
  dlg.B_Options->click();
  EXPECT_FALSE(dlg.Settings.MaskSmdPads);
  EXPECT_EQ(dlg.Settings.PadMaskOffset, 25);
  EXPECT_EQ(dlg.Settings.DrillTextHeight, 250);
  fx.OnDialog = [&](QDialog &d) {
    static_cast<TPrintOptionsDlg &>(d).SE_LABreite->setValue(1.0);
    return int(QDialog::Rejected);
  };
  dlg.B_Options->click();
  EXPECT_EQ(dlg.Settings.PadMaskOffset, 25);
}

TEST(PrintDialog, SwatchTakesThePickedColourAndWritesTheCustomColours) {
  TAppFixture fx;
  auto form = PrintForm(fx);
  TPrint_Dlg &dlg = OpenDialog(*form);
  const QString colors = fx.File("COLORS.DAT");
  EXPECT_FALSE(QFile::exists(colors));
  dlg.PickColor = [](QColor &c) {
    EXPECT_EQ(c, QColor(Qt::black));
    c = QColor(0, 0, 255);
    return true;
  };
  dlg.Swatches[psK1]->click();
  EXPECT_EQ(dlg.Settings.Colors[psK1], QColor(0, 0, 255));
  EXPECT_EQ(PrintColour(dlg.Settings), QColor(0, 0, 255));
  EXPECT_TRUE(QFile::exists(colors));
  dlg.PickColor = [](QColor &) { return false; }; // cancelled: nothing changes
  dlg.Swatches[psK1]->click();
  EXPECT_EQ(dlg.Settings.Colors[psK1], QColor(0, 0, 255));
  dlg.hide();
}

TEST(PrintDialog, ClipboardGetsTheBoardAt300Dpi) {
  TAppFixture fx;
  auto form = PrintForm(fx);
  TPrint_Dlg &dlg = OpenDialog(*form);
  dlg.B_Clipboard->click();
  const QImage img = QApplication::clipboard()->image();
  EXPECT_EQ(img.size(), QSize(1181, 591));
  EXPECT_TRUE(Dark(img.pixel(118, 118)));
  ASSERT_EQ(fx.Messages.size(), 1u);
  EXPECT_EQ(fx.Messages[0].Text,
            "Die Bitmap der Druckvorschau wurde in die Zwischenablage kopiert.");
  dlg.hide();
}

TEST(PrintDialog, PrinterSetupOpensQtsDialogAndOpeningAFileResetsTheOffsets) {
  TAppFixture fx;
  auto form = PrintForm(fx);
  bool setup = false;
  fx.OnDialog = [&](QDialog &d) {
    setup = qobject_cast<QPrintDialog *>(&d) != nullptr;
    return int(QDialog::Rejected);
  };
  form->Druckereinrichtung1->trigger();
  EXPECT_TRUE(setup);

  TDocument doc;
  InitDocument(doc);
  const QString lay = fx.File("other.lay");
  WriteLayout(doc, lay.toStdString());
  form->Document().Modified = false;
  form->PrintDialog()->Settings.PrintOffsetX = 1234;
  form->PrintDialog()->Settings.PrintOffsetY = -55;
  ASSERT_TRUE(form->OpenLayout(lay));
  EXPECT_EQ(form->PrintDialog()->Settings.PrintOffsetX, -100);
  EXPECT_EQ(form->PrintDialog()->Settings.PrintOffsetY, 100);
}
