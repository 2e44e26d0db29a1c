// The print commands of the file menu and the tool bar: the print dialog with its preview, and
// the printer set-up.

#include <QAction>

#include "app/BoardView.h"
#include "app/MsgBox.h"
#include "app/PrintDlg.h"
#include "app/Unit1.h"
#include "editing/ToolMachine.h"

void TForm1::ConnectPrintCommands() {
  PrintDlg = new TPrint_Dlg(this);
  PrintDlg->Help = [this](int context) { ShowHelpContext(context); };
  connect(Drucken1, &QAction::triggered, this, &TForm1::SB_PrintClick);
  connect(TB_Drucken, &QAction::triggered, this, &TForm1::SB_PrintClick);
  connect(Druckereinrichtung1, &QAction::triggered, this, &TForm1::Druckereinrichten1Click);
}

void TForm1::PrintFileOpened() {
  if (PrintDlg)
    PrintDlg->Settings.ResetOffsets();
}

void TForm1::SB_PrintClick() {
  if (!PrintDlg || !PrintDlg->PrinterAvailable() || !Doc.CurObjects)
    return;
  TToolMachine *machine = ToolMachine();
  if (machine && machine->Mode() != tmStandard) {
    if (SB_Standard)
      SB_Standard->trigger();
    else
      machine->SetMode(tmStandard);
  }
  static const TScannedCopy kNone;
  const TScannedCopy &c1 = View ? View->Copies[0] : kNone;
  const TScannedCopy &c2 = View ? View->Copies[1] : kNone;
  PrintDlg->SetBoard(*Doc.CurObjects, Doc.Cur.Width, Doc.Cur.Height, Doc.Cur.GroundPlane1 != 0,
                     Doc.Cur.GroundPlane2 != 0, c1, c2);
  PrintDlg->setWindowState(PrintDlg->windowState() | Qt::WindowMaximized);
  if (ExecDialog(*PrintDlg) == QDialog::Accepted)
    PrintDlg->PrintPage();
}

void TForm1::Druckereinrichten1Click() {
  if (TToolMachine *machine = ToolMachine())
    machine->ClearRubber();
  if (PrintDlg)
    PrintDlg->Setup();
}
