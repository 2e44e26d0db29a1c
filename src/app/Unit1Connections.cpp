// The commands of the rubberband connections in the main window: "Luftlinien entfernen" with its
// report, and the autorouter's tool window, which follows the autoroute mode's button. The
// connect, test and autoroute modes themselves are tools of the drawing area (editing/).

#include <QAction>
#include <QApplication>

#include "app/AutoRouter.h"
#include "app/BoardView.h"
#include "app/MsgBox.h"
#include "app/Texts.h"
#include "app/Unit1.h"
#include "app/ViewToolHost.h"
#include "editing/EditCommands.h"

void TForm1::ConnectConnectionCommands() {
  for (QAction *a : {LuftlinienEntfernen1, TB_ClearConnections})
    connect(a, &QAction::triggered, this, [this] { TB_ClearConnectionsClick(); });

  AutoRouter = new TAutoRouter(this);
  if (auto *host =
          View ? View->findChild<TViewToolHost *>(QString(), Qt::FindDirectChildrenOnly) : nullptr)
    host->Autorouter = AutoRouter;
  // Closing the window ends the mode, as the edit mode's button does.
  connect(AutoRouter, &TAutoRouter::Closed, this, [this] {
    if (SB_Standard && SB_AutoRoute->isChecked())
      SB_Standard->trigger();
  });
  // The window is there while the mode is; so is the fuchsia of the connection a click routes.
  connect(SB_AutoRoute, &QAction::toggled, this, [this](bool on) {
    if (on)
      AutoRouter->ShowOverMainWindow();
    else
      AutoRouter->hide();
    if (View && View->Painter.HighlightSelectedConnections != on) {
      View->Painter.HighlightSelectedConnections = on;
      View->RedrawView();
    }
  });
}

void TForm1::TB_ClearConnectionsClick() {
  if (!Doc.CurObjects)
    return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // One undo step; painting is suspended while the nets are marked one after the other and
  // resumes before the report.
  const TClearConnectionsResult result = EditClearConnections(Doc);
  QApplication::restoreOverrideCursor();
  UpdateTitle();
  RefreshUiState();
  ShowMessage(this, QMessageBox::Information, Msg::Title(), Pick(result.Message));
}
