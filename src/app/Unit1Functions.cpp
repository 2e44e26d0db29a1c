// The commands of the Functions menu, the tool bar's transform buttons and align drop-down, the
// object menu and the node menu: each runs one edit command of editing/ as one undo step on the
// current board (RunEditCommand), which repaints what changed and refreshes menus and buttons.

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "app/Unit1.h"
#include "editing/EditCommands.h"
#include "editing/LayerCommands.h"
#include "editing/NodeCommands.h"
#include "editing/TransformCommands.h"

void TForm1::ConnectFunctionCommands() {
  using TCommandFn = std::function<TEditResult(TDocument &)>;
  auto command = [this](std::initializer_list<QAction *> actions, TCommandFn work) {
    for (QAction *a : actions)
      if (a)
        connect(a, &QAction::triggered, this, [this, work] {
          RunEditCommand(Doc, work);
          UpdateTitle();
        });
  };
  command({Rotieren1, TB_Rotieren, PM_Rotieren}, RotateSelection);
  command({HSpiegeln1, TB_HSpiegeln, PM_HSpiegeln}, MirrorSelectionH);
  command({VSpiegeln1, TB_VSpiegeln, PM_VSpiegeln}, MirrorSelectionV);
  command({AmRasterAusrichten1, TB_AmRasterAusrichten}, SnapSelectionToGrid);
  command({AndereSeite1, PM_AndereSeite}, ChangeSideOfSelection);
  command({LoescheAusserhalb1}, DeleteOutsideBoard);
  // The entries' tags are the layers 1..4 and the align edges 1..6.
  for (size_t i = 0; i < SetzeLayer.size(); ++i) {
    const int layer = SetzeLayer[i]->data().toInt();
    command({SetzeLayer[i], PM_SetzeLayer[i]},
            [layer](TDocument &d) { return SetSelectionToLayer(d, layer); });
  }
  for (QAction *a : Ausrichten) {
    const auto edge = TAlignEdge(a->data().toInt());
    command({a}, [edge](TDocument &d) { return AlignSelection(d, edge); });
  }
  // The align button is a drop-down: a click opens its menu.
  if (auto *b = qobject_cast<QToolButton *>(ToolBar1->widgetForAction(TB_Ausrichten)))
    b->setPopupMode(QToolButton::InstantPopup);

  // The node menu acts on the node its right-click recorded.
  auto node = [this](TEditResult (*work)(TDocument &, TNodeRef)) {
    return [this, work](TDocument &d) { return work(d, Session_.NodeContext); };
  };
  command({KnotenEntfernen1}, node(RemoveNode));
  command({NeuerKnoten1}, node(InsertNode));
  command({KnotenAmRaster1}, node(SnapNodeToGrid));
  command({LeiterbahnAuftrennen1},
          [this](TDocument &d) { return SplitTrack(d, Session_.NodeContext, CurrentClearance); });
  // The pop-ups open right after the press that chose their objects or node: their entries
  // follow that state before they show.
  for (QMenu *menu : {PopupMenu, NodePopup})
    connect(menu, &QMenu::aboutToShow, this, [this] { RefreshUiState(); });
}
