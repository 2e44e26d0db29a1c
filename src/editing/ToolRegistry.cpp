// Which tool serves which mode. A mode without an entry here runs the standard tool.

#include "editing/PasteTool.h"
#include "editing/ToolMachine.h"

void RegisterTools(TToolMachine &machine) {
  machine.RegisterTool(tmPaste, std::make_unique<TPasteTool>());
}
