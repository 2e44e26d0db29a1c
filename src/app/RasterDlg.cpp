#include "app/RasterDlg.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Texts.h"
#include "app/widgets/LaySpinEdit.h"

TRasterDlg::TRasterDlg(QWidget *parent) : QDialog(parent) {
  setObjectName("RasterDlg");
  setWindowTitle(Tx("Raster definieren", "New grid"));
  auto *lay = new QVBoxLayout(this);
  GroupBox1 = new QGroupBox(Tx("Neues Rastermass", "Grid size"));
  GroupBox1->setObjectName("GroupBox1");
  auto *row = new QHBoxLayout(GroupBox1);
  SE_Raster = new TLaySpinEdit;
  SE_Raster->setObjectName("SE_Raster");
  SE_Raster->Min = 0.01;
  SE_Raster->Max = 99.9;
  SE_Raster->Step = 0.01;
  SE_Raster->NachkommaStellen = 2;
  SE_Raster->SetValue(0.5);
  Label1 = new QLabel("mm");
  Label1->setObjectName("Label1");
  row->addWidget(SE_Raster);
  row->addWidget(Label1);
  row->addStretch(1);
  lay->addWidget(GroupBox1);

  auto *bb = new QDialogButtonBox;
  OKBtn = bb->addButton("OK", QDialogButtonBox::AcceptRole);
  OKBtn->setObjectName("OKBtn");
  OKBtn->setDefault(true);
  CancelBtn = bb->addButton(Tx("&Abbrechen", "&Cancel"), QDialogButtonBox::RejectRole);
  CancelBtn->setObjectName("CancelBtn");
  connect(bb, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(bb, &QDialogButtonBox::rejected, this, &QDialog::reject);
  lay->addWidget(bb);
}

double TRasterDlg::ValueMm() const { return SE_Raster->Value(); }

QString TRasterDlg::ValueText() const {
  return QLocale::c().toString(SE_Raster->Value(), 'f', SE_Raster->NachkommaStellen);
}
