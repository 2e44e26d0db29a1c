// File > Export from the window: the Gerber dialog's layer buttons, defaults and option groups,
// the drill dialog's unit and number format, the bitmap dialog's values and large-bitmap warning,
// and the files each command writes (or, on failure, the system's message and no file).

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <cstring>

#include "AppTestSupport.h"
#include "app/ExportDlg.h"
#include "app/GerberDlg.h"
#include "app/LochDlg.h"
#include "app/Texts.h"
#include "app/Unit1.h"
#include "app/widgets/LaySpinEdit.h"
#include "files/SafeFile.h"
#include "model/Geometry.h"

namespace {
struct TLanguageScope {
  int Old = Texts::Language;
  explicit TLanguageScope(int l) { Texts::SetLanguage(l); }
  ~TLanguageScope() { Texts::SetLanguage(Old); }
};

uint32_t U32(const std::string &b, size_t at) {
  uint32_t v = 0;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}
} // namespace

TEST(GerberDlg, LayerButtonsSetTheirDefaultsAndSwitchTheOptionGroups) {
  TLanguageScope lang(1);
  TGerberDlg dlg;
  // As created: K1, mirror and outline on, layer mode with the mask offsets 0.30 and 0.10.
  EXPECT_TRUE(dlg.K1->isChecked());
  EXPECT_TRUE(dlg.Spiegeln->isChecked());
  EXPECT_TRUE(dlg.Umriss->isChecked());
  EXPECT_TRUE(dlg.BohrungenFrei->isEnabled());
  EXPECT_FALSE(dlg.Koernen->isEnabled());
  EXPECT_FALSE(dlg.SE_LAOffset->isEnabled());
  EXPECT_EQ(dlg.SE_LAOffset->Text(), "0.30");
  EXPECT_EQ(dlg.SE_SMDOffset->Text(), "0.10");

  struct TCase {
    QRadioButton *Button;
    TGerberLayer Layer;
    bool Mirror, Outline, Mask;
  };
  const TCase cases[] = {
      {dlg.K2, glK2, true, true, false},          {dlg.B1, glB1, false, false, false},
      {dlg.LStop1, glLStop1, false, false, true}, {dlg.B2, glB2, true, false, false},
      {dlg.LStop2, glLStop2, true, false, true},  {dlg.K1, glK1, false, true, false},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Button->objectName().toStdString());
    c.Button->click();
    EXPECT_EQ(dlg.Layer(), c.Layer);
    EXPECT_EQ(dlg.Spiegeln->isChecked(), c.Mirror);
    EXPECT_EQ(dlg.Umriss->isChecked(), c.Outline);
    EXPECT_EQ(dlg.BohrungenFrei->isEnabled(), !c.Mask);
    for (QWidget *w :
         std::initializer_list<QWidget *>{dlg.L_Offset, dlg.Invertieren, dlg.CB_Loetaugen,
                                          dlg.CB_SMDPads, dlg.SE_LAOffset, dlg.SE_SMDOffset})
      EXPECT_EQ(w->isEnabled(), c.Mask) << w->objectName().toStdString();
    EXPECT_EQ(dlg.SE_LAOffset->EditBKColor(), c.Mask ? QColor(Qt::black) : QColor(128, 128, 128));
    EXPECT_EQ(dlg.SE_LAOffset->EditTextColor(),
              c.Mask ? QColor(Qt::yellow) : QColor(192, 192, 192));
  }
  // Punching the holes allows the centre marks; switching it off clears them.
  dlg.BohrungenFrei->click();
  EXPECT_TRUE(dlg.Koernen->isEnabled());
  dlg.Koernen->click();
  EXPECT_TRUE(dlg.Options().Koernen);
  dlg.BohrungenFrei->click();
  EXPECT_FALSE(dlg.Koernen->isEnabled());
  EXPECT_FALSE(dlg.Koernen->isChecked());
  // A mask chosen disables the punching with its marks.
  dlg.BohrungenFrei->click();
  dlg.LStop2->click();
  EXPECT_FALSE(dlg.Koernen->isEnabled());
  EXPECT_EQ(dlg.Options().LAOffset, 30);
  EXPECT_EQ(dlg.Options().Language, 1);
}

TEST(ExportDialogs, CaptionsInBothLanguages) {
  struct TCase {
    int Language;
    const char *Gerber, *K1, *Ok, *Loch, *Zoll, *Bitmap, *Colour;
  };
  const TCase cases[] = {
      {0, "Gerber-Format exportieren", "K1", "&Exportdatei erstellen...", "Bohrdaten exportieren",
       "Zoll", "Bitmap-Export (alle sichtbaren Layer)", "&Farbe"},
      {1, "Gerber export", "C1", "Create exp&ort file...", "Excellon export", "Inch",
       "Bitmap export (all visible layers)", "&Colored"},
  };
  for (const TCase &c : cases) {
    TLanguageScope lang(c.Language);
    TGerberDlg g;
    EXPECT_EQ(g.windowTitle(), QString::fromUtf8(c.Gerber));
    EXPECT_EQ(g.K1->text(), c.K1);
    EXPECT_EQ(g.OKBtn->text(), QString::fromUtf8(c.Ok));
    TLochDlg l;
    EXPECT_EQ(l.windowTitle(), c.Loch);
    EXPECT_EQ(l.RB_Zoll->text(), c.Zoll);
    TExportDlg e(nullptr, false, 10000, 8000);
    EXPECT_EQ(e.windowTitle(), c.Bitmap);
    EXPECT_EQ(e.RB_Farbe->text(), c.Colour);
    TExportDlg gif(nullptr, true, 10000, 8000);
    EXPECT_EQ(gif.windowTitle(), "GIF-Export");
  }
}

TEST(LochDlg, UnitChoosesItsNumberFormatWhichStaysChangeable) {
  TLanguageScope lang(0);
  TLochDlg dlg;
  EXPECT_TRUE(dlg.RB_Best->isChecked());
  EXPECT_TRUE(dlg.RB_MM->isChecked());
  EXPECT_TRUE(dlg.RB_32->isChecked());
  EXPECT_TRUE(dlg.CB_LeadingZero->isChecked());
  dlg.RB_Zoll->click();
  EXPECT_TRUE(dlg.RB_33->isChecked());
  dlg.RB_32->click();
  EXPECT_TRUE(dlg.RB_Zoll->isChecked()); // the format changed, the unit stays
  dlg.RB_MM->click();
  EXPECT_TRUE(dlg.RB_32->isChecked());
  dlg.RB_33->click();
  dlg.RB_Kupfer->click();
  const TDrillOptions o = dlg.Options();
  EXPECT_FALSE(o.Zoll);
  EXPECT_EQ(o.Nachkomma, 3);
  EXPECT_TRUE(o.VonSeite2);
}

TEST(ExportDlg, ValuesFollowTheResolutionAndFormat) {
  TLanguageScope lang(1);
  TExportDlg dlg(nullptr, false, 10000, 8000); // 100 x 80 mm
  EXPECT_EQ(dlg.TrackBar->value(), 300);
  EXPECT_EQ(dlg.TrackBar->minimum(), 100);
  EXPECT_EQ(dlg.TrackBar->maximum(), 600);
  EXPECT_EQ(dlg.TrackBar->tickInterval(), 20);
  EXPECT_TRUE(dlg.RB_SW->isChecked());
  dlg.TrackBar->setValue(100);
  EXPECT_EQ(dlg.L_Original->text(), "100.0 mm x 80.0 mm");
  EXPECT_EQ(dlg.L_dpi->text(), "100 dpi");
  EXPECT_EQ(dlg.L_Pixel->text(), "394 x 315");
  EXPECT_EQ(dlg.L_Speicher->text(), "15 kB");
  dlg.RB_Farbe->click();
  EXPECT_EQ(dlg.L_Speicher->text(), "363 kB");

  TExportDlg gif(nullptr, true, 10000, 8000);
  EXPECT_TRUE(gif.RB_Farbe->isChecked());
  EXPECT_FALSE(gif.RB_SW->isEnabled());
  EXPECT_TRUE(gif.L_Speicher->isHidden());
  EXPECT_TRUE(gif.Label7->isHidden());
}

TEST(ExportDlg, LargeBitmapWarningYesGoesOnNoStaysInTheDialog) {
  TAppFixture fx;
  TLanguageScope lang(1);
  TExportDlg dlg(nullptr, false, 20000, 16000); // 200 x 160 mm
  dlg.RB_Farbe->click();
  dlg.TrackBar->setValue(600); // 4724 x 3780 pixels: 52314 kB
  ASSERT_GT(dlg.Size().MemoryKb, TExportDlg::kLargeBitmapKb);
  dlg.show();
  fx.Answers = {QMessageBox::No};
  dlg.OKBtn->click();
  ASSERT_EQ(fx.Messages.size(), 1u);
  EXPECT_EQ(fx.Messages[0].Title, "Platorix");
  EXPECT_EQ(fx.Messages[0].Text, "You are about to create a large bitmap.\n"
                                 "Better make sure that your work is saved.\n\nContinue ?");
  EXPECT_EQ(fx.Messages[0].Buttons, QMessageBox::Yes | QMessageBox::No);
  EXPECT_TRUE(dlg.isVisible());
  fx.Answers = {QMessageBox::Yes};
  dlg.OKBtn->click();
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  // Below the limit OK asks nothing.
  dlg.TrackBar->setValue(300);
  dlg.show();
  dlg.OKBtn->click();
  EXPECT_EQ(fx.Messages.size(), 2u);
  EXPECT_FALSE(dlg.isVisible());
}

TEST(ExportCommands, GerberFromTheWindowOffersTheLegacyTextsAndWritesTheChosenLayer) {
  TAppFixture fx;
  fx.SetLanguage(1);
  auto form = fx.MakeForm();
  TDocument &doc = form->Document();
  BuildExampleDocument(doc);
  auto font = std::make_unique<TObjekt>();
  font->Typ = okFontText;
  font->Layer = 2;
  font->Text = "OLD";
  font->X = 100, font->Y = -100, font->Dim1 = 600, font->Dim2 = -300, font->Dim3 = 200;
  doc.Objects().push_back(std::move(font));
  form->RefreshUiState();
  ASSERT_TRUE(form->GerberFormat1->isEnabled());

  TGerberDlg *seen = nullptr;
  fx.OnDialog = [&](QDialog &d) {
    seen = qobject_cast<TGerberDlg *>(&d);
    if (!seen)
      return int(QDialog::Rejected);
    seen->K2->click();
    return int(QDialog::Accepted);
  };
  const QString gbr = fx.File("k2.gbr");
  fx.Answers = {QMessageBox::Yes, QMessageBox::Ok}; // convert the legacy texts
  fx.FileAnswers = {gbr};
  form->GerberFormat1->trigger();
  ASSERT_NE(seen, nullptr);
  for (const auto &o : doc.Objects())
    EXPECT_NE(o->Typ, okFontText);
  ASSERT_GE(fx.Messages.size(), 1u);
  EXPECT_EQ(fx.Messages[0].Icon, QMessageBox::Question);
  const std::string text = ReadWholeFile(gbr.toStdString());
  EXPECT_NE(text.find("%LNCOPPERCOMPONENTSIDE*%"), std::string::npos);
  // The swatches show the layer colours of the view.
  EXPECT_EQ(seen->P_K2->palette().color(QPalette::Window), BuiltInScheme().LayerColor(3));

  // The same dialog keeps its settings; a cancelled save dialog writes nothing.
  TGerberDlg *again = nullptr;
  fx.OnDialog = [&](QDialog &d) {
    again = qobject_cast<TGerberDlg *>(&d);
    EXPECT_TRUE(again && again->K2->isChecked());
    return int(QDialog::Accepted);
  };
  fx.FileAnswers = {QString()};
  QFile::remove(gbr);
  form->GerberFormat1->trigger();
  EXPECT_EQ(again, seen);
  EXPECT_FALSE(QFile::exists(gbr));
}

TEST(ExportCommands, DrillAndPicturesFromTheWindow) {
  TAppFixture fx;
  fx.SetLanguage(1);
  auto form = fx.MakeForm();
  BuildExampleDocument(form->Document()); // 80 x 50 mm
  form->RefreshUiState();

  fx.OnDialog = [&](QDialog &d) {
    if (auto *l = qobject_cast<TLochDlg *>(&d))
      l->RB_Zoll->click();
    else if (auto *e = qobject_cast<TExportDlg *>(&d)) {
      e->TrackBar->setValue(254);
      if (e->RB_SW->isEnabled())
        e->RB_Farbe->click();
    }
    return int(QDialog::Accepted);
  };
  const QString drl = fx.File("board.drl");
  fx.FileAnswers = {drl};
  form->Bohrdaten1->trigger();
  EXPECT_NE(ReadWholeFile(drl.toStdString()).find("INCH"), std::string::npos);

  for (QAction *a : {form->ExportBitmap1, form->ExportGIF1}) {
    const QString path = fx.File(a == form->ExportGIF1 ? "board.gif" : "board.bmp");
    fx.FileAnswers = {path};
    ASSERT_TRUE(a->isEnabled());
    a->trigger();
    const QImage img(path);
    EXPECT_EQ(img.size(), QSize(800, 500)) << path.toStdString();
  }
  EXPECT_EQ(QImage(fx.File("board.bmp")).dotsPerMeterX(), 10000);

  const QString emf = fx.File("board.emf");
  fx.FileAnswers = {emf};
  form->ExportEMF1->trigger();
  const std::string bytes = ReadWholeFile(emf.toStdString());
  ASSERT_GE(bytes.size(), 108u);
  EXPECT_EQ(U32(bytes, 32), 8000u); // frame: the board in 1/100 mm
  EXPECT_EQ(U32(bytes, 36), 5000u);
  EXPECT_TRUE(fx.Messages.empty());

  // A folder that does not exist: the system's message, nothing written.
  const QString missing = fx.File("no/such/board.emf");
  fx.FileAnswers = {missing};
  form->ExportEMF1->trigger();
  ASSERT_EQ(fx.Messages.size(), 1u);
  EXPECT_TRUE(fx.Messages[0].Text.contains(std::strerror(ENOENT)))
      << fx.Messages[0].Text.toStdString();
  EXPECT_FALSE(QFile::exists(missing));
}
