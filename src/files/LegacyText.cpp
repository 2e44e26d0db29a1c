#include "files/LegacyText.h"

#include <algorithm>
#include <cmath>

#include "model/Common.h"
#include "model/Geometry.h"
#include "model/Rounding.h"
#include "model/StrokeFont.h"

namespace {
// Quarter turn of a legacy angle in degrees (0, 90, 180, 270).
int32_t QuarterTurns(int32_t degrees) { return ((degrees / 90) % 4 + 4) % 4; }

// Legacy texts far outside any board (10 m), taller than 1 m (either sign) or with a clearance
// beyond 10 m come only from damaged files; their strokes would leave the range of board
// coordinates, so they stay as they are.
constexpr int32_t kMaxPlace = 1000000;
constexpr double kMaxHeightMm = 1000.0;

bool Convertible(const TObjekt &o, double heightMm) {
  auto inRange = [](int32_t v) { return v >= -kMaxPlace && v <= kMaxPlace; };
  return inRange(o.X) && inRange(o.Y) && inRange(o.Clearance) && std::abs(heightMm) <= kMaxHeightMm;
}
} // namespace

int ConvertLegacyTexts(TObjektList &list, double pixelsPerInch, const TNewTextSettings &settings) {
  if (pixelsPerInch <= 0)
    return 0;
  std::vector<TObjekt *> legacy;
  int replaced = 0;
  for (const auto &o : list)
    if (o->Typ == okFontText)
      legacy.push_back(o.get());
  for (TObjekt *old : legacy) {
    const double heightMm = (-static_cast<double>(old->Dim3)) / pixelsPerInch * 72.0 / 100.0 * 0.9;
    if (!Convertible(*old, heightMm))
      continue;
    const int32_t turns = QuarterTurns(old->Angle);
    const uint8_t active = settings.ActiveLayer ? settings.ActiveLayer : old->Layer;
    auto text = NewText({old->X, old->Y}, old->Text, false, false, active, turns, tsNormal, twThick,
                        rnd(heightMm * 100.0));
    text->Clearance = settings.Clearance;
    GenerateTextStrokes(*text, heightMm, active, settings.Clearance);
    // A text without strokes has no box to place; it is deleted below.
    const bool empty = text->Strokes.empty() || text->Strokes.front()->Points.empty();
    if (!empty) {
      const TRect r = ObjektBounds(*text); // y up: Bottom is the upper edge
      const int32_t cornerX = (turns == 0 || turns == 3) ? r.Left : r.Right;
      const int32_t cornerY = (turns == 0 || turns == 1) ? r.Bottom : r.Top;
      MoveObjekt(*text, old->X - cornerX, old->Y - cornerY);
    }
    text->Groups = old->Groups;
    text->Layer = old->Layer;
    list.push_back(std::move(text));

    auto at =
        std::find_if(list.begin(), list.end(), [old](const auto &p) { return p.get() == old; });
    DeleteObjektAt(static_cast<size_t>(at - list.begin()), list);
    if (empty)
      DeleteObjektAt(list.size() - 1, list);
    ++replaced;
  }
  return replaced;
}

int ConvertDocumentLegacyTexts(TDocument &doc, double pixelsPerInch, int32_t clearance) {
  const int current = doc.CurrentBoard;
  const bool snapshotsWere = doc.SnapshotsSuspended;
  int total = 0;
  for (size_t b = 0; b < doc.Boards.size(); ++b) {
    if (std::none_of(doc.Boards[b]->Objects.begin(), doc.Boards[b]->Objects.end(),
                     [](const auto &o) { return o->Typ == okFontText; }))
      continue;
    SwitchBoard(doc, static_cast<int>(b));
    doc.SnapshotsSuspended = true;
    const TNewTextSettings settings{static_cast<uint8_t>(doc.Cur.ActiveLayer), clearance};
    total += ConvertLegacyTexts(doc.Objects(), pixelsPerInch, settings);
    doc.SnapshotsSuspended = snapshotsWere;
  }
  if (current >= 0 && doc.CurrentBoard != current)
    SwitchBoard(doc, current);
  if (total > 0) {
    doc.Modified = true;
    doc.NotifyView();
  }
  return total;
}
