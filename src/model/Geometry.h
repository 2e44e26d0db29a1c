#pragma once
// Translate, bounding rectangle, quarter turn, mirroring, ring points and the two hit tests of
// one object (recursively over a text's strokes). No snapshots, no repaints.

#include "model/Objekt.h"
#include "model/Outline.h"

void MoveObjekt(TObjekt &o, int32_t dx, int32_t dy);
TRect ObjektBounds(const TObjekt &o);             // normalised, includes the clearance
void RotateObjekt(TObjekt &o, TPoint centre);     // 90 degrees clockwise on the screen
void MirrorObjektH(TObjekt &o, TPoint centre);    // left <-> right about x = centre.X
void MirrorObjektV(TObjekt &o, TPoint centre);    // up <-> down about y = centre.Y
void NormalizeLine(TObjekt &o);                   // okLine: start left of end, upper point first
TPoint RingPoint(const TObjekt &o, double angle); // on the outer circle
TRect ObjectsExtent(const TObjektList &list);
// Box of the object's outline region in board units (without clearance); (0,0,0,0) when it has
// none. Equal to OutlineRegion(o).Bounds(), computed directly where the shape allows.
TRect OutlineBox(const TObjekt &o);
// box = UnionRect(box, OutlineBox(o)), skipping the outline's measurement when the object's
// points show that it lies inside the box already.
void UniteOutlineBox(TRect &box, const TObjekt &o);
// Node of a track/zone or end handle of a ring under the board point; -1 if none.
int NodeAt(const TObjekt &o, TPoint p, double zoom);
// Does the point (2-pixel tolerance) touch the object's outline region.
bool TouchesOutline(const TObjekt &o, TPoint p, const TCanvasMap *canvas, double zoom);
