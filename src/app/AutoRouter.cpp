#include "app/AutoRouter.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>

#include "app/MsgBox.h"
#include "app/Texts.h"
#include "app/widgets/LaySpinEdit.h"

namespace {
TLaySpinEdit *MakeField(QWidget *parent, const char *name, double value) {
  auto *f = new TLaySpinEdit(parent);
  f->setObjectName(name);
  f->Min = 0.1;
  f->Max = 9.9;
  f->Step = 0.1;
  f->NachkommaStellen = 1;
  f->SetValue(value);
  return f;
}
} // namespace

TAutoRouter::TAutoRouter(QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                              Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName("AutoRouter");
  setWindowTitle("Autorouter");
  setProperty(Dialogs::kHelpContext, 19100);
  SE_AutoWidth = MakeField(this, "SE_AutoWidth", 0.4);
  SE_AutoAbstand = MakeField(this, "SE_AutoAbstand", 0.2);
  auto *width = new QLabel(Tx("Breite:", "Width:"), this);
  auto *distance = new QLabel(Tx("Abstand:", "Distance:"), this);
  SE_AutoWidth->SetCaptionLabel(width);
  SE_AutoAbstand->SetCaptionLabel(distance);
  P_AutoInfo = new QLabel(this);
  P_AutoInfo->setObjectName("P_AutoInfo");
  P_AutoInfo->setFrameShape(QFrame::Panel);
  P_AutoInfo->setFrameShadow(QFrame::Sunken);
  P_AutoInfo->setStyleSheet("QLabel#P_AutoInfo { color: blue; }");
  P_AutoInfo->setMinimumWidth(P_AutoInfo->fontMetrics().horizontalAdvance(" 000/000 000/000 ") + 8);
  ShowStatus({"Bereit", "Ready"});
  auto *lay = new QGridLayout(this);
  lay->setContentsMargins(6, 6, 6, 6);
  lay->addWidget(width, 0, 0);
  lay->addWidget(SE_AutoWidth, 0, 1);
  lay->addWidget(distance, 1, 0);
  lay->addWidget(SE_AutoAbstand, 1, 1);
  lay->addWidget(P_AutoInfo, 2, 0, 1, 2);
  setFixedSize(sizeHint());
}

void TAutoRouter::ShowOverMainWindow() {
  if (!Placed_ && parentWidget()) {
    const QRect main = parentWidget()->window()->frameGeometry();
    move(main.center() - QPoint(width() / 2, height() / 2));
    Placed_ = true;
  }
  show();
  raise();
}

double TAutoRouter::WidthMm() const { return SE_AutoWidth->Value(); }
double TAutoRouter::DistanceMm() const { return SE_AutoAbstand->Value(); }

void TAutoRouter::ShowStatus(const TBiText &text) {
  P_AutoInfo->setText(" " + Pick(text));
  // The router runs without the event loop: the line is painted now, not later.
  if (P_AutoInfo->isVisible())
    P_AutoInfo->repaint();
}

void TAutoRouter::closeEvent(QCloseEvent *e) {
  e->accept();
  emit Closed();
}
