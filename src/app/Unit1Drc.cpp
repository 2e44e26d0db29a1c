// The design-rule check of the Functions menu.

#include <QAction>

#include "app/DrcDlg.h"
#include "app/Unit1.h"

void TForm1::ShowDesignRuleCheck() {
  if (!DrcList)
    DrcList = new TDrcDlg(*this);
  DrcList->Check();
  DrcList->show();
  DrcList->raise();
  DrcList->activateWindow();
}
