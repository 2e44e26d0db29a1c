// Which tool serves which mode. A mode without an entry here runs the standard tool.

#include "editing/AutorouteTool.h"
#include "editing/ConnectTool.h"
#include "editing/PasteTool.h"
#include "editing/TestTool.h"
#include "editing/ToolMachine.h"

void RegisterTools(TToolMachine &machine) {
  machine.RegisterTool(tmPaste, std::make_unique<TPasteTool>());
  machine.RegisterTool(tmConnect, std::make_unique<TConnectTool>());
  machine.RegisterTool(tmTest, std::make_unique<TTestTool>());
  machine.RegisterTool(tmAutoroute, std::make_unique<TAutorouteTool>());
}
