#include "editing/TestTool.h"

#include "editing/ToolMachine.h"
#include "routing/Connectivity.h"

namespace {
void ShowHint(TToolMachine &m) {
  m.Host().SetHint({"Testen: Testpunkt anklicken um verbundene Layoutelemente zu sehen",
                    "Test: Click to find connected areas"});
}
} // namespace

void TTestTool::Activate(TToolMachine &m) { ShowHint(m); }

void TTestTool::Move(TToolMachine &m, const TToolEvent &) { ShowHint(m); }

void TTestTool::Press(TToolMachine &m, const TToolEvent &e) {
  if (e.Button == tbRight) {
    m.RequestMode(tmStandard);
    return;
  }
  if (e.Button != tbLeft || !m.Doc().CurObjects)
    return;
  TToolHost &host = m.Host();
  host.SetBusy(true);
  // Marking is selecting: the objects ask for their repaint themselves.
  TestConnectivityAt(m.Doc(), e.Board);
  host.SetBusy(false);
  m.Doc().NotifyUi();
}
