// Which tool serves which mode. A mode without an entry here runs the standard tool.

#include "editing/AreaTool.h"
#include "editing/AutorouteTool.h"
#include "editing/ConnectTool.h"
#include "editing/MeasureTool.h"
#include "editing/PadTool.h"
#include "editing/PasteTool.h"
#include "editing/PolygonTool.h"
#include "editing/RingTool.h"
#include "editing/TestTool.h"
#include "editing/TextTool.h"
#include "editing/ToolMachine.h"
#include "editing/TrackTool.h"
#include "editing/ZoomTool.h"

void RegisterTools(TToolMachine &machine) {
  machine.RegisterTool(tmPaste, std::make_unique<TPasteTool>());
  machine.RegisterTool(tmTrack, std::make_unique<TTrackTool>());
  machine.RegisterTool(tmArea, std::make_unique<TAreaTool>());
  machine.RegisterTool(tmPad, std::make_unique<TPadTool>(false));
  machine.RegisterTool(tmSMDPad, std::make_unique<TPadTool>(true));
  machine.RegisterTool(tmRing, std::make_unique<TRingTool>());
  machine.RegisterTool(tmPolygon, std::make_unique<TPolygonTool>());
  machine.RegisterTool(tmText, std::make_unique<TTextTool>());
  machine.RegisterTool(tmConnect, std::make_unique<TConnectTool>());
  machine.RegisterTool(tmTest, std::make_unique<TTestTool>());
  machine.RegisterTool(tmAutoroute, std::make_unique<TAutorouteTool>());
  machine.RegisterTool(tmZoom, std::make_unique<TZoomTool>());
  machine.RegisterTool(tmMeasure, std::make_unique<TMeasureTool>());
}
