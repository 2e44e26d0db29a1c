#include "app/RealAnsichtDlg.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/Texts.h"

TRealAnsichtDlg::TRealAnsichtDlg(QWidget *parent) : QDialog(parent, Qt::Tool) {
  setObjectName("RealAnsichtDlg");
  setWindowTitle(Tx("Fotoansicht", "Photoview"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setModal(false);
  auto *l = new QVBoxLayout(this);
  RB_K1 = new QRadioButton(Tx("Seite 1 = K1/B1", "Side 1 = C1/S1"));
  RB_K1->setObjectName("RB_K1");
  RB_K2 = new QRadioButton(Tx("Seite 2 = K2/B2  (gespiegelt)", "Side 2 = C2/S2 (mirrored)"));
  RB_K2->setObjectName("RB_K2");
  CB_Bestueckung = new QCheckBox(Tx("Mit Bestückung", "with silkscreen"));
  CB_Bestueckung->setObjectName("CB_Bestueckung");
  CB_XRay = new QCheckBox(Tx("Durchscheinend", "X-Ray"));
  CB_XRay->setObjectName("CB_XRay");
  RB_K1->setChecked(true);
  CB_Bestueckung->setChecked(true);
  CB_XRay->setChecked(true);
  for (QWidget *w : {static_cast<QWidget *>(RB_K1), static_cast<QWidget *>(RB_K2),
                     static_cast<QWidget *>(CB_Bestueckung), static_cast<QWidget *>(CB_XRay)})
    l->addWidget(w);
  connect(RB_K2, &QRadioButton::toggled, this, &TRealAnsichtDlg::OptionsChanged);
  connect(CB_Bestueckung, &QCheckBox::toggled, this, &TRealAnsichtDlg::OptionsChanged);
  connect(CB_XRay, &QCheckBox::toggled, this, &TRealAnsichtDlg::OptionsChanged);
}

int TRealAnsichtDlg::Side() const { return RB_K2->isChecked() ? 2 : 1; }

void TRealAnsichtDlg::closeEvent(QCloseEvent *e) {
  QDialog::closeEvent(e);
  if (e->spontaneous())
    emit ClosedByUser();
}
