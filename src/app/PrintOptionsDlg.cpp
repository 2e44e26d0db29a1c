#include "app/PrintOptionsDlg.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/MsgBox.h"
#include "app/Texts.h"
#include "app/widgets/MySpinEdit.h"
#include "model/Rounding.h"
#include "view/Printout.h"

namespace {
QHBoxLayout *OkCancel(QDialog *d, QPushButton *&ok, QPushButton *&cancel) {
  ok = new QPushButton(QStringLiteral("&OK"));
  ok->setObjectName("OKBtn");
  ok->setDefault(true);
  cancel = new QPushButton(Tx("&Abbrechen", "&Cancel"));
  cancel->setObjectName("CancelBtn");
  auto *row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(ok);
  row->addWidget(cancel);
  QObject::connect(ok, &QPushButton::clicked, d, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
  return row;
}

QDoubleSpinBox *MmField(const char *name, double min, double max, int decimals, double step) {
  auto *f = new QDoubleSpinBox;
  f->setObjectName(name);
  f->setRange(min, max);
  f->setDecimals(decimals);
  f->setSingleStep(step);
  return f;
}

// A factor as typed: the C notation or the user's own decimal separator.
bool ReadFactor(const QString &text, double &v) {
  bool ok = false;
  v = QLocale::c().toDouble(text.trimmed(), &ok);
  if (!ok)
    v = QLocale().toDouble(text.trimmed(), &ok);
  return ok && v >= 0.8 && v <= 1.2;
}
} // namespace

TPrintOptionsDlg::TPrintOptionsDlg(const TPrintSettings &s, QWidget *parent) : QDialog(parent) {
  setObjectName("PrintOptionsDlg");
  setWindowTitle(Tx("Optionen", "Options"));
  auto *v = new QVBoxLayout(this);
  auto *mask = new QGroupBox(Tx("Lötstoppmaske", "Soldermask"));
  auto *mg = new QGridLayout(mask);
  mg->addWidget(new QLabel(QStringLiteral("Offset [mm] :")), 0, 1);
  CB_Loetaugen = new QCheckBox(Tx("Lötaugen", "Pads"));
  CB_Loetaugen->setObjectName("CB_Loetaugen");
  SE_LABreite = MmField("SE_LABreite", 0.01, 9.99, 2, 0.01);
  CB_SMDPads = new QCheckBox(QStringLiteral("SMD-Pads"));
  CB_SMDPads->setObjectName("CB_SMDPads");
  SE_SMDBreite = MmField("SE_SMDBreite", 0.01, 9.99, 2, 0.01);
  mg->addWidget(CB_Loetaugen, 1, 0);
  mg->addWidget(SE_LABreite, 1, 1);
  mg->addWidget(CB_SMDPads, 2, 0);
  mg->addWidget(SE_SMDBreite, 2, 1);
  v->addWidget(mask);
  auto *drill = new QGroupBox(Tx("Bohrplan", "Drillings"));
  auto *dg = new QHBoxLayout(drill);
  dg->addWidget(new QLabel(Tx("Texthöhe [mm] :", "Textheight [mm]:")));
  SE_Texthoehe = MmField("SE_Texthoehe", 0.1, 9.9, 1, 0.1);
  dg->addWidget(SE_Texthoehe);
  v->addWidget(drill);
  v->addLayout(OkCancel(this, OKBtn, CancelBtn));

  CB_Loetaugen->setChecked(s.MaskPads);
  CB_SMDPads->setChecked(s.MaskSmdPads);
  SE_LABreite->setValue(s.PadMaskOffset / 100.0);
  SE_SMDBreite->setValue(s.SmdMaskOffset / 100.0);
  SE_Texthoehe->setValue(s.DrillTextHeight / 100.0);
}

void TPrintOptionsDlg::Store(TPrintSettings &s) const {
  s.MaskPads = CB_Loetaugen->isChecked();
  s.MaskSmdPads = CB_SMDPads->isChecked();
  s.PadMaskOffset = rnd(SE_LABreite->value() * 100.0);
  s.SmdMaskOffset = rnd(SE_SMDBreite->value() * 100.0);
  s.DrillTextHeight = rnd(SE_Texthoehe->value() * 100.0);
}

TKachel_Dlg::TKachel_Dlg(QWidget *parent) : QDialog(parent) {
  setObjectName("Kachel_Dlg");
  setWindowTitle(Tx("Kacheln", "Tile"));
  auto *v = new QVBoxLayout(this);
  auto *number = new QGroupBox(Tx("Anzahl der Kacheln", "Number of tiles"));
  auto *ng = new QHBoxLayout(number);
  KachelX = new QSpinBox;
  KachelX->setObjectName("KachelX");
  KachelY = new QSpinBox;
  KachelY->setObjectName("KachelY");
  for (QSpinBox *f : {KachelX, KachelY})
    f->setRange(1, 20);
  ng->addWidget(new QLabel(QStringLiteral("X:")));
  ng->addWidget(KachelX);
  ng->addWidget(new QLabel(QStringLiteral("Y:")));
  ng->addWidget(KachelY);
  v->addWidget(number);
  auto *gap = new QGroupBox(Tx("Abstand zwischen den Kacheln", "Distance between tiles"));
  auto *gg = new QHBoxLayout(gap);
  Abstand = new TMySpinEdit;
  Abstand->setObjectName("Abstand");
  Abstand->Setup(0.0, 50.0, 0.1, 1);
  gg->addWidget(Abstand);
  gg->addWidget(new QLabel(QStringLiteral("mm")));
  v->addWidget(gap);
  v->addLayout(OkCancel(this, OKBtn, CancelBtn));
}

void TKachel_Dlg::Load(const TPrintSettings &s) {
  KachelX->setValue(s.TilesX);
  KachelY->setValue(s.TilesY);
  Abstand->SetValue(s.TileGap / 100.0);
}

void TKachel_Dlg::Store(TPrintSettings &s) const {
  s.TilesX = KachelX->value();
  s.TilesY = KachelY->value();
  s.TileGap = rnd(Abstand->Value() * 100.0);
}

TKorrekturDlg::TKorrekturDlg(QWidget *parent) : QDialog(parent) {
  setObjectName("KorrekturDlg");
  setWindowTitle(Tx("Druckerkalibrierung", "Printer calibration"));
  auto *v = new QVBoxLayout(this);
  auto *text = new QLabel(
      Tx("Bei einigen Druckern können geringfügige Verzerrungen bei der Druckausgabe auftreten. "
         "Sie können hier horizontale und vertikale Korrekturfaktoren angeben. Werte größer 1 "
         "strecken, Werte kleiner 1 stauchen den Ausdruck.",
         "Some printers may produce insignificant distortions. You may enter horizontal or "
         "vertical correction factors. Factors greater than 1 will stretch and factors smaller "
         "than 1 will jolt the printout."));
  text->setWordWrap(true);
  v->addWidget(text);
  v->addWidget(new QLabel(Tx("Horizontaler Korrekturfaktor:", "Horizontal (X):")));
  HKorrektur = new QLineEdit;
  HKorrektur->setObjectName("HKorrektur");
  v->addWidget(HKorrektur);
  v->addWidget(new QLabel(Tx("Vertikaler Korrekturfaktor:", "Vertical (Y)")));
  VKorrektur = new QLineEdit;
  VKorrektur->setObjectName("VKorrektur");
  v->addWidget(VKorrektur);
  v->addLayout(OkCancel(this, OKBtn, CancelBtn));
  setMinimumWidth(380);
}

void TKorrekturDlg::Load(double corrX, double corrY) {
  HKorrektur->setText(QString::number(corrX, 'f', 5));
  VKorrektur->setText(QString::number(corrY, 'f', 5));
}

bool TKorrekturDlg::Factors(double &corrX, double &corrY) const {
  double x = 0, y = 0;
  if (!ReadFactor(HKorrektur->text(), x) || !ReadFactor(VKorrektur->text(), y))
    return false;
  corrX = x;
  corrY = y;
  return true;
}

void TKorrekturDlg::done(int result) {
  double x = 0, y = 0;
  if (result == QDialog::Accepted && !Factors(x, y)) {
    ShowMessage(this, QMessageBox::Information, Msg::Title(),
                Tx("Die Korrekturfaktoren müssen\nzwischen 0.8...1.2 liegen.\n",
                   "Please enter values from 0.8 to 1.2"));
    return; // the dialog stays open
  }
  QDialog::done(result);
}
