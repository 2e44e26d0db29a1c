#include "app/LegacyTexts.h"

#include "model/Geometry.h"
#include "model/Rounding.h"
#include "model/StrokeFont.h"

#include <algorithm>

int CountLegacyTexts(const TDocument &doc) {
  int n = 0;
  for (const auto &b : doc.Boards)
    for (const auto &o : b->Objects)
      if (o->Typ == okFontText)
        ++n;
  return n;
}

namespace {
int ConvertList(TObjektList &list, double dpi) {
  std::vector<TObjekt *> legacy;
  for (const auto &o : list)
    if (o->Typ == okFontText)
      legacy.push_back(o.get());
  for (TObjekt *old : legacy) {
    // Font height in pixels at the screen resolution -> character height in mm.
    const double heightMm = (-old->Dim3) / dpi * 72.0 / 100.0 * 0.9;
    const int32_t quarter = ((old->Angle / 90) % 4 + 4) % 4; // clockwise quarter turns
    auto text = NewText({old->X, old->Y}, old->Text, false, false, old->Layer, quarter, tsNormal,
                        twThick, rnd(heightMm * 100.0));
    text->Clearance = old->Clearance;
    const bool hasStrokes = GenerateTextStrokes(*text, old->Clearance) && !text->Strokes.empty() &&
                            !text->Strokes.front()->Points.empty();
    if (hasStrokes) {
      // The legacy anchor is the corner the text grows away from.
      const TRect b = ObjektBounds(*text);
      int32_t cx = b.Left, cy = b.Bottom; // 0: left and top edge (top = larger y)
      if (quarter == 1) {
        cx = b.Right;
      } else if (quarter == 2) {
        cx = b.Right;
        cy = b.Top;
      } else if (quarter == 3) {
        cy = b.Top;
      }
      MoveObjekt(*text, old->X - cx, old->Y - cy);
      text->Groups = old->Groups;
      text->Layer = old->Layer;
    }
    auto it = std::find_if(list.begin(), list.end(),
                           [old](const std::unique_ptr<TObjekt> &p) { return p.get() == old; });
    list.erase(it);
    if (hasStrokes)
      list.push_back(std::move(text));
  }
  return int(legacy.size());
}
} // namespace

int ConvertLegacyTexts(TDocument &doc, double screenDpi) {
  if (screenDpi <= 0)
    screenDpi = 96.0;
  int n = 0;
  for (auto &b : doc.Boards)
    n += ConvertList(b->Objects, screenDpi);
  return n;
}
