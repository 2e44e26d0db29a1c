#include "app/VorlageDlg.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/BoardView.h"
#include "app/MsgBox.h"
#include "app/Texts.h"

namespace {
void SetButtonColor(QPushButton *b, const QColor &c) {
  b->setProperty("color", c);
  b->setStyleSheet(QStringLiteral("background-color: %1;").arg(c.name()));
}
} // namespace

TVorlageDlg::TVorlageDlg(TBoardView &view, QWidget *parent) : QDialog(parent), View_(view) {
  setObjectName("VorlageDlg");
  setWindowTitle(Tx("Eigenschaften der Vorlage", "Scanned copy"));
  setModal(true);
  auto *l = new QVBoxLayout(this);
  Pages = new QTabWidget;
  l->addWidget(Pages);
  for (int i = 0; i < 2; ++i) {
    const QString n = QString::number(i + 1);
    auto *page = new QWidget;
    auto *f = new QFormLayout(page);
    B_Suchen[i] = new QPushButton(Tx("&Vorlage laden...", "&Load bitmap..."));
    B_Suchen[i]->setObjectName(i == 0 ? "B_Suchen1" : "B_Suchen");
    B_Entfernen[i] = new QPushButton(Tx("Vorlage entfernen", "Delete bitmap"));
    B_Entfernen[i]->setObjectName("B_Entfernen" + n);
    L_Datei[i] = new QLabel;
    L_Datei[i]->setObjectName("L_Datei" + n);
    CB_Vorlage[i] = new QCheckBox(Tx("Vorlage anzeigen", "&Show bitmap"));
    CB_Vorlage[i]->setObjectName("CB_Vorlage" + n);
    SE_DPI[i] = new QSpinBox;
    SE_DPI[i]->setObjectName("SE_DPI" + n);
    SE_DPI[i]->setRange(kCopyMinDpi, kCopyMaxDpi);
    SE_DPI[i]->setValue(600);
    SE_DPI[i]->setSuffix(" [dpi]");
    SE_XOffset[i] = new QSpinBox;
    SE_XOffset[i]->setObjectName("SE_XOffset" + n);
    SE_YOffset[i] = new QSpinBox;
    SE_YOffset[i]->setObjectName("SE_YOffset" + n);
    for (QSpinBox *s : {SE_XOffset[i], SE_YOffset[i]}) {
      s->setRange(i == 0 ? 0 : -1000, 1000);
      s->setSuffix(" [1/10 mm]");
    }
    P_Farbe[i] = new QPushButton;
    P_Farbe[i]->setObjectName("P_Farbe" + n);
    P_Farbe[i]->setFixedSize(40, 20);
    SetButtonColor(P_Farbe[i], QColor(0, 255, 0));
    f->addRow(B_Suchen[i], L_Datei[i]);
    f->addRow(B_Entfernen[i]);
    f->addRow(CB_Vorlage[i]);
    f->addRow(Tx("Auflösung:", "Resolution:"), SE_DPI[i]);
    f->addRow(Tx("X-Offset:", "X-Offset:"), SE_XOffset[i]);
    f->addRow(Tx("Y-Offset:", "Y-Offset:"), SE_YOffset[i]);
    f->addRow(Tx("Farbe:", "Color:"), P_Farbe[i]);
    Pages->addTab(page, i == 0 ? Tx("Seite 1", "Board side 1") : Tx("Seite 2", "Board side 2"));

    const int side = i + 1;
    connect(B_Suchen[i], &QPushButton::clicked, this, [this, side] {
      // The folder of the side's own picture, else the last folder browsed.
      const TBoardSettings &c = View_.Doc.Cur;
      const QFileInfo own(QString::fromStdString(side == 1 ? c.CopyFile1 : c.CopyFile2));
      const QString start =
          !own.fileName().isEmpty() && own.absoluteDir().exists() ? own.absolutePath() : LastFolder;
      const QString path =
          GetOpenFileName(this, QString(), start, QStringLiteral("Bitmaps (*.BMP *.bmp)"));
      if (path.isEmpty())
        return;
      LastFolder = QFileInfo(path).absolutePath();
      LoadFile(side, path);
    });
    connect(B_Entfernen[i], &QPushButton::clicked, this, [this, side] { RemoveFile(side); });
    connect(P_Farbe[i], &QPushButton::clicked, this, [this, i, side] {
      const QColor c = QColorDialog::getColor(P_Farbe[i]->property("color").value<QColor>(), this);
      if (!c.isValid())
        return;
      SetButtonColor(P_Farbe[i], c);
      TakeSettings(side);
    });
    connect(CB_Vorlage[i], &QCheckBox::toggled, this, [this, side] { TakeSettings(side); });
    for (QSpinBox *s : {SE_DPI[i], SE_XOffset[i], SE_YOffset[i]})
      connect(s, &QSpinBox::valueChanged, this, [this, side] { TakeSettings(side); });
  }
  OKBtn = new QPushButton("&OK");
  OKBtn->setObjectName("OKBtn");
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  l->addWidget(OKBtn, 0, Qt::AlignRight);
}

void TVorlageDlg::ShowSettings() {
  Updating_ = true;
  const TBoardSettings &c = View_.Doc.Cur;
  for (int i = 0; i < 2; ++i) {
    const std::string &file = i == 0 ? c.CopyFile1 : c.CopyFile2;
    L_Datei[i]->setText(QFileInfo(QString::fromStdString(file)).fileName());
    CB_Vorlage[i]->setEnabled(!file.empty());
    CB_Vorlage[i]->setChecked(i == 0 ? c.CopyShown1 : c.CopyShown2);
    SE_DPI[i]->setValue(i == 0 ? c.CopyDpi1 : c.CopyDpi2);
    SE_XOffset[i]->setValue(i == 0 ? c.CopyOffsetX1 : c.CopyOffsetX2);
    SE_YOffset[i]->setValue(i == 0 ? c.CopyOffsetY1 : c.CopyOffsetY2);
    SetButtonColor(P_Farbe[i], WinColor(uint32_t(i == 0 ? c.CopyColor1 : c.CopyColor2)));
  }
  Updating_ = false;
}

void TVorlageDlg::TakeSettings(int side) {
  if (Updating_)
    return;
  TBoardSettings &c = View_.Doc.Cur;
  const int i = side - 1;
  (i == 0 ? c.CopyShown1 : c.CopyShown2) = CB_Vorlage[i]->isChecked() ? 1 : 0;
  (i == 0 ? c.CopyDpi1 : c.CopyDpi2) = SE_DPI[i]->value();
  (i == 0 ? c.CopyOffsetX1 : c.CopyOffsetX2) = SE_XOffset[i]->value();
  (i == 0 ? c.CopyOffsetY1 : c.CopyOffsetY2) = SE_YOffset[i]->value();
  (i == 0 ? c.CopyColor1 : c.CopyColor2) =
      int32_t(ToWinColor(P_Farbe[i]->property("color").value<QColor>()));
  emit Changed(side);
}

bool TVorlageDlg::LoadFile(int side, const QString &path) {
  const int i = side - 1;
  if (!View_.LoadScannedCopy(side, path, this)) {
    // The side keeps the file its picture came from (the last file that loaded for this side,
    // possibly none); another side's file never takes its place.
    const std::string &file = i == 0 ? View_.Doc.Cur.CopyFile1 : View_.Doc.Cur.CopyFile2;
    L_Datei[i]->setText(QFileInfo(QString::fromStdString(file)).fileName());
    return false;
  }
  LastGoodFile = path;
  ShowSettings();
  emit Changed(side);
  return true;
}

void TVorlageDlg::RemoveFile(int side) {
  const int i = side - 1;
  TBoardSettings &c = View_.Doc.Cur;
  (i == 0 ? c.CopyShown1 : c.CopyShown2) = 0;
  (i == 0 ? c.CopyFile1 : c.CopyFile2).clear();
  View_.Copies[size_t(i)].Image = QImage();
  View_.CopyLoaded[size_t(i)].clear();
  ShowSettings();
  emit Changed(side);
}

int TVorlageDlg::Execute(int side) {
  ShowSettings();
  Pages->setCurrentIndex(side == 2 ? 1 : 0);
  return ExecDialog(*this);
}
