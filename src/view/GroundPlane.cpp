#include "view/GroundPlane.h"

bool GroundPlaneOn(const TBoardSettings &s, int layer) {
  return IsSide2(layer) ? s.GroundPlane2 != 0 : s.GroundPlane1 != 0;
}

void SetGroundPlane(TBoardSettings &s, int layer, bool on) {
  (IsSide2(layer) ? s.GroundPlane2 : s.GroundPlane1) = on ? 1 : 0;
}
