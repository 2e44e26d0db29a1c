// The edit commands of the main window whose work lies in the document: undo, redo, select all,
// delete, copy, cut, paste, duplicate, group and ungroup. Each changing command is one undo step
// (editing's edit commands); the document's notices then repaint and refresh menus and buttons.
// Paste and duplicate enter the paste mode, whose click places the clipboard.

#include <QAction>
#include <QActionGroup>
#include <QCursor>
#include <QMenu>

#include "app/BoardView.h"
#include "app/Unit1.h"
#include "app/ViewToolHost.h"
#include "editing/EditCommands.h"
#include "editing/GroupCommands.h"
#include "editing/PasteTool.h"
#include "model/Common.h"

TToolMachine *TForm1::ToolMachine() const {
  auto *host =
      View ? View->findChild<TViewToolHost *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
  return host ? &host->Machine : nullptr;
}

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

  // Paste and duplicate: the clipboard follows the pointer until a click places it. With the
  // pointer over the drawing area the outline shows at once.
  auto startPasting = [this, view] {
    TToolMachine *machine = ToolMachine();
    if (!machine || !view)
      return;
    StartPasting(*machine);
    const QPoint pos = view->Canvas->mapFromGlobal(QCursor::pos());
    if (view->Canvas->rect().contains(pos)) {
      TToolEvent move;
      move.Kind = teMove;
      move.Board = view->ScreenToBoard(pos, false);
      move.Screen = TPoint{pos.x(), pos.y()};
      machine->Feed(move);
    }
  };
  for (QAction *a : {Einfuegen1, TB_Paste, PM_Einfuegen})
    command(a, startPasting);
  for (QAction *a : {Duplizieren1, TB_Duplizieren, PM_Duplizieren})
    command(a, [this, startPasting] {
      CopyToClipboard(Doc);
      startPasting();
    });
  // The tool buttons follow a mode the machine changes itself (the end of a paste); the paste
  // mode has no button of its own.
  if (TToolMachine *machine = ToolMachine())
    machine->ModeChanged = [this](TToolMode mode) {
      for (QAction *a : ModeGroup->actions())
        if (a->data().toInt() == int(mode)) {
          a->setChecked(true);
          break;
        }
    };

  // Grouping is one undo step, also when the selection already shares one outermost group.
  for (QAction *a : {Gruppieren1, TB_Gruppieren, PM_Gruppieren})
    command(a, [this] { RunEditCommand(Doc, GroupSelection); });
  for (QAction *a : {GruppeAufheben1, TB_GruppeAufloesen, PM_GruppeAufheben})
    command(a, [this] { RunEditCommand(Doc, UngroupSelection); });

  ConnectFunctionCommands();
}
