#pragma once
// The autorouter: lays one track for one rubberband connection on a copper layer, around all
// foreign copper, with a maze search over square cells as large as the track with its clearance.
// An autorouted track remembers its two pads and can be turned back into the connection.

#include <functional>
#include <vector>

#include "model/BiText.h"
#include "model/Board.h"
#include "model/Outline.h"

struct TRouteParams {
  int32_t Width = 40;    // w: width of the track to lay, board units
  int32_t Distance = 20; // c: clearance to keep from foreign copper, board units
  int32_t TrackClearance = kDefaultClearance; // the new track's own Clearance (ground plane)
  int Layer = 0; // copper layer to route on; 0: the copper layer of the active side
};

// Millimetres of the tool window to board units (rounded).
int32_t RouteUnits(double mm);
// Cell size cs: the track with its clearance rounded to 0.1 mm, at least 0.4 mm.
int32_t RouteCellSize(int32_t width, int32_t distance);

// The move rule of the check: shifts the segment D-G by s across its direction (horizontal and
// vertical segments move in y and x; diagonals slide their ends along orthogonal neighbours),
// keeping D on A-D and G on G-J where those are diagonal. A and J stay.
void MoveRouteSegment(TPoint a, TPoint &d, TPoint &g, TPoint j, int32_t s);

struct TRouteCallbacks {
  // The status panel: called with each message (shown after a leading blank).
  std::function<void(const TBiText &)> ShowStatus;
  // The search window drawn inverted over the view (board rectangle); a second call with the
  // same rectangle erases it.
  std::function<void(const TRect &)> ToggleWindow;
  // Called once when a way was found and checked, just before the track is added: the board is
  // as before the run up to here (the caller's undo snapshot belongs here).
  std::function<void()> BeforeTrack;
};

enum TRouteOutcome { roNothing, roSuccessful, roNotFound };

struct TRouteStats {
  double NetsMs = 0;      // start and target nets
  double ObstaclesMs = 0; // obstacle regions and cell classification
  double WaveMs = 0;      // distance wave
  double TraceMs = 0;     // trace, check and verification
  double TotalMs = 0;
  int Stages = 0;
  int Passes = 0;
  int Obstacles = 0; // objects turned into obstacle regions
};

struct TRouteResult {
  TRouteOutcome Outcome = roNothing;
  int Start = -1, Target = -1; // list indices of P and Q
  TObjekt *Track = nullptr;    // the new track on success
  TBiText Status;              // the last status text
  TRouteStats Stats;
};

// Routes the connection whose two pads are selected (the first selected pad in list order with a
// selected peer). On success the track is added; the board is unchanged otherwise (the caller's
// undo step then has nothing to keep).
TRouteResult RouteConnection(TDocument &doc, const TRouteParams &params,
                             const TRouteCallbacks &callbacks = {});

// Turns the first selected autorouted track back into its connection. Returns false (and
// changes nothing) when no selected autorouted track exists.
bool ResolveAutoroute(TDocument &doc, const TRouteCallbacks &callbacks = {});

// Hover state under the pointer in the autoroute mode: 1 a connection (its pads get selected),
// 2 an autorouted track (selected), 0 nothing (selection cleared). pointerPx is the pointer on
// the view in pixels, view maps board units to the same pixels, pointerBoard is the pointer as a
// board point. bounds, when given, holds ObjektBounds of every object of the current list
// (callers that keep them spare the pick their work).
int AutorouteHover(TDocument &doc, TPoint pointerPx, TPoint pointerBoard, const TCanvasMap &view,
                   const std::vector<TRect> *bounds = nullptr);
