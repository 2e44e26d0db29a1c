#include "app/ExportDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include "app/MsgBox.h"
#include "app/Texts.h"
#include "model/Rounding.h"

TBitmapSize BitmapSizeFor(int32_t boardW, int32_t boardH, int dpi, bool colour) {
  TBitmapSize s;
  const double wMm = boardW / 100.0, hMm = boardH / 100.0;
  s.Width = rnd(dpi * wMm / 25.4);
  s.Height = rnd(dpi * hMm / 25.4);
  const int64_t kb = rnd(double(s.Width) * double(s.Height) / 1024.0);
  s.MemoryKb = colour ? kb * 3 : kb / 8;
  return s;
}

TExportDlg::TExportDlg(QWidget *parent, bool gif, int32_t boardW, int32_t boardH)
    : QDialog(parent), Gif_(gif), BoardW_(boardW), BoardH_(boardH) {
  setObjectName("ExportDlg");
  setWindowTitle(
      gif ? QStringLiteral("GIF-Export")
          : Tx("Bitmap-Export (alle sichtbaren Layer)", "Bitmap export (all visible layers)"));
  setProperty(Dialogs::kHelpContext, gif ? 32100 : 32000);
  auto *layout = new QVBoxLayout(this);

  GroupBox1 = new QGroupBox(Tx("Auflösung", "Resolution"), this);
  GroupBox1->setObjectName("GroupBox1");
  auto *res = new QGridLayout(GroupBox1);
  TrackBar = new QSlider(Qt::Horizontal, GroupBox1);
  TrackBar->setObjectName("TrackBar");
  TrackBar->setRange(100, 600);
  TrackBar->setTickInterval(20);
  TrackBar->setTickPosition(QSlider::TicksBelow);
  TrackBar->setPageStep(20);
  TrackBar->setValue(300);
  TrackBar->setMinimumWidth(280);
  auto label = [&](QWidget *box, const char *name, const QString &text) {
    auto *l = new QLabel(text, box);
    l->setObjectName(name);
    return l;
  };
  Label2 = label(GroupBox1, "Label2", Tx("gering", "Low"));
  Label4 = label(GroupBox1, "Label4", Tx("hoch", "High"));
  res->addWidget(Label2, 0, 0);
  res->addWidget(TrackBar, 0, 1);
  res->addWidget(Label4, 0, 2);
  auto *values = new QGridLayout;
  Label1 = label(GroupBox1, "Label1", Tx("Originalgrösse:", "Size:"));
  L_Original = label(GroupBox1, "L_Original", {});
  Label5 = label(GroupBox1, "Label5", Tx("Auflösung (dpi):", "Resolution:"));
  L_dpi = label(GroupBox1, "L_dpi", {});
  Label3 = label(GroupBox1, "Label3", Tx("Grösse der Bitmap in Pixel:", "Pixels:"));
  L_Pixel = label(GroupBox1, "L_Pixel", {});
  Label7 = label(GroupBox1, "Label7", Tx("Speicherbedarf:", "Memory:"));
  L_Speicher = label(GroupBox1, "L_Speicher", {});
  const std::pair<QLabel *, QLabel *> rows[] = {
      {Label1, L_Original}, {Label5, L_dpi}, {Label3, L_Pixel}, {Label7, L_Speicher}};
  int row = 0;
  for (const auto &[caption, value] : rows) {
    values->addWidget(caption, row, 0);
    values->addWidget(value, row++, 1);
  }
  res->addLayout(values, 1, 0, 1, 3);
  layout->addWidget(GroupBox1);

  GroupBox2 = new QGroupBox(Tx("Farbe", "Format"), this);
  GroupBox2->setObjectName("GroupBox2");
  auto *format = new QHBoxLayout(GroupBox2);
  RB_SW = new QRadioButton(Tx("&S/W", "&B&&W"), GroupBox2);
  RB_SW->setObjectName("RB_SW");
  RB_Farbe = new QRadioButton(Tx("&Farbe", "&Colored"), GroupBox2);
  RB_Farbe->setObjectName("RB_Farbe");
  format->addWidget(RB_SW);
  format->addWidget(RB_Farbe);
  layout->addWidget(GroupBox2);
  if (gif) {
    RB_Farbe->setChecked(true);
    RB_SW->setEnabled(false);
    Label7->hide();
    L_Speicher->hide();
  } else {
    RB_SW->setChecked(true);
  }

  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  OKBtn = new QPushButton(Tx("&OK", "&OK"), this);
  OKBtn->setObjectName("OKBtn");
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(Tx("&Abbrechen", "&Cancel"), this);
  CancelBtn->setObjectName("CancelBtn");
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  layout->addLayout(buttons);
  connect(OKBtn, &QPushButton::clicked, this, &TExportDlg::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(TrackBar, &QSlider::valueChanged, this, &TExportDlg::UpdateValues);
  connect(RB_Farbe, &QRadioButton::toggled, this, &TExportDlg::UpdateValues);
  UpdateValues();
}

int TExportDlg::Dpi() const { return TrackBar->value(); }
bool TExportDlg::Colour() const { return Gif_ || RB_Farbe->isChecked(); }
TBitmapSize TExportDlg::Size() const { return BitmapSizeFor(BoardW_, BoardH_, Dpi(), Colour()); }

void TExportDlg::UpdateValues() {
  const TBitmapSize s = Size();
  L_Original->setText(QString::number(BoardW_ / 100.0, 'f', 1) + " mm x " +
                      QString::number(BoardH_ / 100.0, 'f', 1) + " mm");
  L_dpi->setText(QString::number(Dpi()) + " dpi");
  L_Pixel->setText(QString::number(s.Width) + " x " + QString::number(s.Height));
  L_Speicher->setText(QString::number(s.MemoryKb) + " kB");
}

void TExportDlg::accept() {
  if (Size().MemoryKb > kLargeBitmapKb &&
      ShowMessage(this, QMessageBox::Warning, Msg::Title(),
                  Tx("Das erstellen von so großen Bitmaps kann das System instabil\n"
                     "werden lassen, wenn nicht genügend freier Speicher vorhanden ist.\n\n"
                     "Möchten Sie trotzdem fortfahren ?",
                     "You are about to create a large bitmap.\n"
                     "Better make sure that your work is saved.\n\nContinue ?"),
                  QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
    return; // the dialog stays open
  QDialog::accept();
}
