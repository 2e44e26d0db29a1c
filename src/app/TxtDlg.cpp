#include "app/TxtDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/Texts.h"
#include "app/widgets/MySpinEdit.h"

TTXT_Dlg::TTXT_Dlg(QWidget *parent) : QDialog(parent) {
  setObjectName("TXT_Dlg");
  setWindowTitle(Tx("Texteingabe", "Text input"));
  auto *lay = new QVBoxLayout(this);

  auto *row = new QHBoxLayout;
  auto *textGroup = new QGroupBox(QStringLiteral("Text"));
  auto *tl = new QVBoxLayout(textGroup);
  Edit1 = new QLineEdit(QStringLiteral("Text"));
  Edit1->setObjectName("Edit1");
  Edit1->setMaxLength(15);
  tl->addWidget(Edit1);
  row->addWidget(textGroup, 2);
  auto *heightGroup = new QGroupBox(Tx("Hoehe [mm]", "Height (mm)"));
  auto *hl = new QVBoxLayout(heightGroup);
  SE_Hoehe = new TMySpinEdit;
  SE_Hoehe->setObjectName("SE_Hoehe");
  SE_Hoehe->Setup(1.0, 99.9, 0.1, 1);
  hl->addWidget(SE_Hoehe);
  row->addWidget(heightGroup, 1);
  lay->addLayout(row);

  auto *row2 = new QHBoxLayout;
  auto *turnGroup = new QGroupBox(Tx("Ausrichtung", "Orientation"));
  auto *al = new QHBoxLayout(turnGroup);
  auto *turns = new QButtonGroup(this);
  auto radio = [&](const char *name, const char *caption) {
    auto *r = new QRadioButton(QString::fromUtf8(caption));
    r->setObjectName(name);
    turns->addButton(r);
    al->addWidget(r);
    return r;
  };
  RB_0 = radio("RB_0", "0°");
  RB_90 = radio("RB_90", "90°");
  RB_180 = radio("RB_180", "180°");
  RB_270 = radio("RB_270", "270°");
  RB_0->setChecked(true);
  row2->addWidget(turnGroup);
  auto *autoGroup = new QGroupBox(Tx("Automatik", "Automatic"));
  auto *autoLay = new QFormLayout(autoGroup);
  CB_WillsteZahl = new QCheckBox(Tx("Zahl an Text anhängen", "Add number"));
  CB_WillsteZahl->setObjectName("CB_WillsteZahl");
  autoLay->addRow(CB_WillsteZahl);
  SE_Start = new QSpinBox;
  SE_Start->setObjectName("SE_Start");
  SE_Start->setRange(0, 9999);
  autoLay->addRow(Tx("Beginnen bei:", "Start at:"), SE_Start);
  row2->addWidget(autoGroup);
  lay->addLayout(row2);

  auto *bb = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  QPushButton *ok = bb->button(QDialogButtonBox::Ok);
  ok->setText(QStringLiteral("OK"));
  ok->setObjectName("B_OK");
  ok->setDefault(true);
  QPushButton *cancel = bb->button(QDialogButtonBox::Cancel);
  cancel->setText(Tx("&Abbrechen", "&Cancel"));
  cancel->setObjectName("B_Abbrechen");
  connect(bb, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(bb, &QDialogButtonBox::rejected, this, &QDialog::reject);
  lay->addWidget(bb);
}

void TTXT_Dlg::showEvent(QShowEvent *e) {
  QDialog::showEvent(e);
  Edit1->setFocus(Qt::ActiveWindowFocusReason);
}

void TTXT_Dlg::Set(const TLegacyTextParams &p) {
  Edit1->setText(FromAnsi(p.Text));
  SE_Hoehe->SetValue(p.Height);
  switch (p.Angle) {
  case 0:
    RB_0->setChecked(true);
    break;
  case 90:
    RB_90->setChecked(true);
    break;
  case 180:
    RB_180->setChecked(true);
    break;
  case 270:
    RB_270->setChecked(true);
    break;
  default: // no button is changed for another angle
    break;
  }
}

TLegacyTextParams TTXT_Dlg::Get() const {
  TLegacyTextParams p;
  p.Text = ToAnsi(Edit1->text());
  p.Height = SE_Hoehe->Value();
  p.Angle = RB_90->isChecked() ? 90 : RB_180->isChecked() ? 180 : RB_270->isChecked() ? 270 : 0;
  return p;
}
