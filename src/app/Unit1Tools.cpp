// The tool panel's commands of the main window: the buttons follow the tool machine's mode, the
// pad-shape menu, the through-plating switch (F12), the keep-out button and the arc of rings;
// and the creation tools' dialogs over the drawing area.

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QToolButton>
#include <memory>
#include <utility>

#include "app/BoardView.h"
#include "app/CreateDialogs.h"
#include "app/MsgBox.h"
#include "app/Texts.h"
#include "app/ToolIcons.h"
#include "app/Unit1.h"
#include "app/ViewToolHost.h"
#include "editing/PadCommands.h"
#include "editing/UndoStep.h"

namespace {
// Dialogs keep their values between uses through the tool state they show; each use runs a
// fresh dialog over the window.
template <class TDlg, class TParams> bool RunDialog(QWidget *parent, TParams &params) {
  TDlg dlg(parent);
  dlg.Set(params);
  if (ExecDialog(dlg) != QDialog::Accepted)
    return false;
  params = dlg.Get();
  return true;
}
} // namespace

bool TViewToolHost::PolygonDialog(TPolygonParams &params) {
  return RunDialog<TVielEckDlg>(View_.Canvas->window(), params);
}

bool TViewToolHost::TextDialog(TTextParams &params) {
  return RunDialog<TLinienText_Dlg>(View_.Canvas->window(), params);
}

bool TViewToolHost::ArcDialog(TArcParams &params) {
  return RunDialog<TBogenDlg>(View_.Canvas->window(), params);
}

void TViewToolHost::TextNotGenerated() {
  ShowMessage(View_.Canvas->window(), QMessageBox::Warning, Tx("Layout-Text", "Layout-text"),
              Tx("Der Text konnte nicht generiert werden.", "The text could not be generated."));
}

void TForm1::ConnectToolCommands() {
  auto *host = findChild<TViewToolHost *>("ToolHost");
  if (!host)
    return;
  TToolState *tools = &Session().Tools;

  // A mode the machine enters by itself (right-click, a cancelled dialog) presses its button.
  host->Machine.ModeChanged = [this](TToolMode mode) {
    for (QAction *a : ModeGroup->actions())
      if (a->data().toInt() == int(mode)) {
        a->setChecked(true);
        break;
      }
    RequestUiRefresh();
  };

  // The text and polygon buttons open their dialogs again when their mode is current already.
  for (auto [action, mode] : {std::pair{SB_LineText, tmText}, std::pair{SB_Vieleck, tmPolygon}}) {
    auto *button = P_Tools->findChild<QToolButton *>(action->objectName() + "Button");
    if (!button)
      continue;
    auto current = std::make_shared<bool>(false);
    connect(button, &QToolButton::pressed, this,
            [host, mode, current] { *current = host->Machine.Mode() == mode; });
    connect(action, &QAction::triggered, this, [host, mode, current] {
      if (!*current)
        return;
      *current = false;
      host->Machine.SetMode(tmStandard);
      host->Machine.SetMode(mode);
    });
  }

  // Keep-out areas while the button is down.
  connect(SB_Sperrflaeche, &QAction::toggled, this,
          [this](bool on) { Session().Tools.KeepOut = on; });

  // The pad button and the shape entries show the shapes, through-plated while the switch is on.
  auto *padButton = P_Tools->findChild<QToolButton *>("SB_CircleButton");
  if (padButton)
    padButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  auto showShapes = [this, tools] {
    SB_Circle->setIcon(PadShapeIcon(PadShapeImage(tools->PadShape, tools->ThroughPlating)));
    for (QAction *a : PadForm)
      a->setIcon(PadShapeIcon(PadShapeImage(a->data().toInt(), tools->ThroughPlating)));
    Durchkontaktierung1->setChecked(tools->ThroughPlating);
  };
  showShapes();
  // One undo step when a selected pad changes; the changed rectangles are repainted.
  auto onSelection = [this](const std::function<std::vector<TRect>()> &change) {
    TUndoStep step(Doc);
    step.Run([&] {
      const std::vector<TRect> changed = change();
      for (const TRect &r : changed)
        View->InvalidateBoardRect(r);
      return !changed.empty();
    });
    if (step.Changed())
      UpdateTitle();
    RequestUiRefresh();
  };
  for (QAction *a : PadForm)
    connect(a, &QAction::triggered, this, [this, a, tools, onSelection, showShapes] {
      onSelection([&] { return SetPadShape(Doc, *tools, a->data().toInt()); });
      showShapes();
    });
  connect(Durchkontaktierung1, &QAction::triggered, this,
          [this, tools, onSelection, showShapes](bool on) {
            onSelection([&] { return SetThroughPlating(Doc, *tools, on); });
            showShapes();
          });

  // The arc of the selected rings; OK gives every selected ring its values.
  for (QAction *a : {Kreisbogen1, PM_Kreisbogen})
    connect(a, &QAction::triggered, this, [this, host, onSelection] {
      host->Machine.ClearRubber();
      TArcParams arc = SelectedArc(Doc);
      if (!host->ArcDialog(arc))
        return;
      onSelection([&] { return ApplyArc(Doc, arc); });
    });
}
