#pragma once
// The outline that follows the pointer while objects are dragged: every object in its shape as
// inverting rubber figures (tracks and lines with their widths, areas filled, pads and SMD pads
// filled with the hole showing through, rings as their arcs, texts as their strokes) and the
// rubberband connections of the pads. Built once when the drag starts; each pointer move only
// shifts it.

#include <vector>

#include "editing/RubberFigures.h"
#include "model/Board.h"

// The figures of one object moved by the offset, appended to `out`.
void AppendObjektFigures(TRubberFigures &out, const TObjekt &o, TPoint offset);

// A track or area drawn with one node at another place (the node rubber).
TRubberFigure NodeRubber(const TObjekt &o, size_t node, TPoint at);

class TMoveOutline {
public:
  // The selected objects of the list (all objects with `all`), at offset (0, 0).
  void Build(const TObjektList &list, bool all = false);
  void Clear();
  bool Empty() const { return Rigid_.empty() && Tethers_.empty(); }
  // The outline moved by the offset. A connection between two moving pads moves with them; one
  // to a pad that stays runs from the moved pad to the pad where it is.
  TRubberFigures At(TPoint offset) const;

private:
  TRubberFigures Rigid_;
  struct TTether {
    TPoint Moving, Fixed;
  };
  std::vector<TTether> Tethers_;
};
