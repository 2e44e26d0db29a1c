// The edit commands of the main window whose work lies in the document: undo, redo, select all,
// delete, copy, cut, group and ungroup. Each changing command is one undo step (editing's edit
// commands); the document's notices then repaint and refresh menus and buttons. Paste and
// duplicate place the clipboard with the paste tool and stay disabled until it exists.

#include <QAction>

#include "app/BoardView.h"
#include "app/Unit1.h"
#include "editing/EditCommands.h"
#include "model/Common.h"

void TForm1::ConnectEditCommands() {
  TBoardView *view = View;
  // Runs a command on the document, then brings the title up to date; menus and buttons follow
  // the document's notices.
  auto command = [this](QAction *action, std::function<void()> work) {
    if (!action)
      return;
    connect(action, &QAction::triggered, this, [this, work] {
      work();
      UpdateTitle();
    });
  };
  for (QAction *a : {Rueckgaengig1, TB_Undo})
    command(a, [this] { Undo(Doc); });
  for (QAction *a : {Wiederherstellen1, TB_Redo})
    command(a, [this] { Redo(Doc); });
  command(Allesmarkieren1, [this] { SelectAll(Doc); });
  for (QAction *a : {Loeschen1, TB_Delete, PM_Loeschen})
    command(a, [this] { EditDelete(Doc); });
  // Copy keeps the internal copy for pasting and puts a picture of the selection on the system
  // clipboard.
  for (QAction *a : {Kopieren1, TB_Copy, PM_Kopieren})
    command(a, [this, view] {
      CopyToClipboard(Doc);
      if (view)
        view->CopyPicture(true);
    });
  for (QAction *a : {Ausschneiden1, TB_Cut, PM_Ausschneiden})
    command(a, [this] { EditCut(Doc); });
  // Grouping is one undo step, also when the selection already shares one outermost group.
  for (QAction *a : {Gruppieren1, TB_Gruppieren, PM_Gruppieren})
    command(a, [this] { EditGroup(Doc); });
  for (QAction *a : {GruppeAufheben1, TB_GruppeAufloesen, PM_GruppeAufheben})
    command(a, [this] { EditUngroup(Doc); });
}
