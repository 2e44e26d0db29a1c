#include "app/DrcDlg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/BoardView.h"
#include "app/Texts.h"
#include "app/Unit1.h"
#include "model/Common.h"

TDrcDlg::TDrcDlg(TForm1 &form) : QDialog(&form), Form_(form) {
  setObjectName("DrcDlg");
  setWindowTitle(Tx("Design-Regeln", "Design rules"));
  setModal(false);
  LB_Verletzungen = new QListWidget(this);
  LB_Verletzungen->setObjectName("LB_Verletzungen");
  LB_Verletzungen->setMinimumSize(480, 240);
  L_Anzahl = new QLabel(this);
  L_Anzahl->setObjectName("L_Anzahl");
  B_Pruefen = new QPushButton(Tx("&Prüfen", "&Check"), this);
  B_Pruefen->setObjectName("B_Pruefen");
  B_Schliessen = new QPushButton(Tx("&Schließen", "C&lose"), this);
  B_Schliessen->setObjectName("B_Schliessen");
  auto *buttons = new QHBoxLayout;
  buttons->addWidget(L_Anzahl, 1);
  buttons->addWidget(B_Pruefen);
  buttons->addWidget(B_Schliessen);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(LB_Verletzungen);
  layout->addLayout(buttons);
  connect(B_Pruefen, &QPushButton::clicked, this, &TDrcDlg::Check);
  connect(B_Schliessen, &QPushButton::clicked, this, &QDialog::close);
  connect(LB_Verletzungen, &QListWidget::itemActivated, this,
          [this](QListWidgetItem *item) { Choose(LB_Verletzungen->row(item)); });
  // A click or ENTER chooses; moving through the list alone (or the focus arriving with the
  // window) does not move the view.
  connect(LB_Verletzungen, &QListWidget::itemClicked, this,
          [this](QListWidgetItem *item) { Choose(LB_Verletzungen->row(item)); });
}

void TDrcDlg::Check() {
  TDocument &doc = Form_.Document();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  Found_ = doc.Current() ? CheckDesignRules(doc) : std::vector<TViolation>{};
  QApplication::restoreOverrideCursor();
  Board_ = doc.Current();
  Objects_ = doc.CurObjects ? doc.CurObjects->size() : 0;
  QSignalBlocker block(LB_Verletzungen);
  LB_Verletzungen->clear();
  for (const TViolation &v : Found_) {
    const QString layer = LayerCaption(v.Layer >= 1 && v.Layer <= 4 ? v.Layer : 1);
    LB_Verletzungen->addItem(layer + "  " + Pick(DescribeViolation(v)));
  }
  const QString n = QString::number(Found_.size());
  L_Anzahl->setText(Found_.empty()
                        ? Tx("Keine Verstöße gegen die Regeln.", "No design rule violations.")
                    : Found_.size() == 1 ? Tx("1 Verstoß.", "1 violation.")
                                         : Tx("%1 Verstöße.", "%1 violations.").arg(n));
}

bool TDrcDlg::Stale() const {
  const TDocument &doc = Form_.Document();
  return doc.Current() != Board_ || !doc.CurObjects || doc.CurObjects->size() != Objects_;
}

void TDrcDlg::Choose(int row) {
  if (Stale()) {
    Check();
    return;
  }
  if (row < 0 || size_t(row) >= Found_.size())
    return;
  const TViolation &v = Found_[size_t(row)];
  TDocument &doc = Form_.Document();
  DeselectAll(doc);
  for (int32_t index : {v.A, v.B})
    if (index >= 0)
      SelectObjekt(doc, size_t(index), 1);
  if (TBoardView *view = Form_.BoardView()) {
    view->PushViewHistory();
    if (v.A >= 0)
      view->ZoomSelection();
    else // a piece of the ground plane: no object to fit, the place itself is shown
      view->CenterViewOn(v.Position.X, -v.Position.Y);
  }
  Form_.RequestUiRefresh();
}
