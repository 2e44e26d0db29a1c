#include "editing/ModeHints.h"

const TBiText &StandardHint(TStandardTool::TState state, TPointerShape shown) {
  static const TBiText kNode{"Knotenpunkte anklicken und verschieben.\rLöschen und Einfügen von "
                             "Knotenpunkten mit rechter Maustaste",
                             "Move corners\rUse right mouse button to add/delete corners"};
  static const TBiText kFrame{"Standard: Markierungsrechteck wählen",
                              "Select: Draw a frame to select objects."};
  static const TBiText kIdle{
      "Standard: Objekte markieren, verschieben, löschen, kopieren, einfügen.\r<Leertaste> = "
      "Zoomen",
      "Edit: Select, move, delete, copy or paste objects.\r<SPACE>=Zoom"};
  if (shown == psNode || state == TStandardTool::stNode || state == TStandardTool::stRingHandle)
    return kNode;
  return state == TStandardTool::stRectangle ? kFrame : kIdle;
}

const TBiText &ZoomHint(bool busy) {
  static const TBiText kIdle{"Zoom: Links = Zoom +, Rechts = Zoom -, ziehen = Bereich wählen",
                             "Zoom: Left=Zoom + / Right=Zoom - / Select range"};
  static const TBiText kBusy{"Zoom: Darzustellenden Bereich wählen", "Zoom: Select range"};
  return busy ? kBusy : kIdle;
}

const TBiText &MeasureHint() {
  static const TBiText kHint{
      "Mess-Modus: Startpunkt anklicken und mit gedrückter Maustaste Ziel anfahren",
      "Distance: Click to starting point, then move the mouse with pushed mousebutton"};
  return kHint;
}
