#include "editing/ApplyToolValue.h"

#include <algorithm>

#include "editing/Create.h"
#include "editing/UndoStep.h"
#include "model/Common.h"
#include "model/Geometry.h"

namespace {

bool IsWidthKind(const TObjekt &o) {
  return o.Typ == okTrack || o.Typ == okZone || o.Typ == okLine || o.Typ == okCircle;
}

// The quantity as seen over the selection: nothing of its kind, one value, or mixed values.
struct TSeen {
  bool Any = false;
  bool Mixed = false;
  int32_t Value = 0;
  void See(int32_t v) {
    if (Any && v != Value)
      Mixed = true;
    Any = true;
    Value = v;
  }
};

} // namespace

namespace {

// The dimensions a selected object gets from the setting; false when it has them already or the
// setting is not for its kind.
bool TargetDims(const TObjekt &o, const TToolState &tools, TToolSetting which, int32_t &dim1,
                int32_t &dim2, int32_t &dim3) {
  dim1 = o.Dim1;
  dim2 = o.Dim2;
  dim3 = o.Dim3;
  const int32_t width = tools.Tool.TrackWidth;
  switch (which) {
  case tsTrackWidth:
    if (o.Typ == okCircle) {
      // The ring keeps its middle radius.
      const int32_t middle = o.Dim1 - (o.Dim1 - o.Dim2) / 2;
      dim1 = middle + width / 2;
      dim2 = middle - width / 2;
    } else if (IsWidthKind(o)) {
      dim3 = width;
    }
    break;
  case tsOuterRadius:
  case tsDrillRadius:
    if (o.Typ == okPad) {
      if (which == tsOuterRadius)
        dim1 = PadRadius(tools.Tool.OuterDiameter);
      else
        dim2 = PadRadius(tools.Tool.DrillDiameter);
      dim2 = std::min(dim2, dim1);
    }
    break;
  case tsSmdWidth:
    if (o.Typ == okSmdPad)
      dim1 = tools.Tool.SmdWidth;
    break;
  case tsSmdHeight:
    if (o.Typ == okSmdPad)
      dim2 = tools.Tool.SmdHeight;
    break;
  }
  return dim1 != o.Dim1 || dim2 != o.Dim2 || dim3 != o.Dim3;
}

bool WouldChange(const TDocument &doc, const TToolState &tools, TToolSetting which) {
  int32_t d1, d2, d3;
  if (doc.CurObjects)
    for (const auto &o : *doc.CurObjects)
      if (o->Selected && TargetDims(*o, tools, which, d1, d2, d3))
        return true;
  return false;
}

} // namespace

std::vector<TRect> ApplyToolValue(TDocument &doc, const TToolState &tools, TToolSetting which) {
  std::vector<TRect> changed;
  if (!doc.CurObjects)
    return changed;
  for (auto &p : doc.Objects()) {
    TObjekt &o = *p;
    int32_t dim1, dim2, dim3;
    if (!o.Selected || !TargetDims(o, tools, which, dim1, dim2, dim3))
      continue;
    changed.push_back(ObjektBounds(o));
    o.Dim1 = dim1;
    o.Dim2 = dim2;
    o.Dim3 = dim3;
    changed.push_back(ObjektBounds(o));
  }
  return changed;
}

TAdoptedValues AdoptSelectionValues(const TDocument &doc, const TToolState &tools) {
  TAdoptedValues out;
  if (!doc.CurObjects)
    return out;
  TSeen width, outer, drill, shape, smdWidth, smdHeight, clearance;
  bool plated = false;
  for (const auto &p : *doc.CurObjects) {
    const TObjekt &o = *p;
    if (!o.Selected)
      continue;
    if (o.Typ == okCircle)
      width.See(o.Dim1 - o.Dim2); // the copper width of a ring
    else if (IsWidthKind(o))
      width.See(o.Dim3);
    if (o.Typ == okPad) {
      outer.See(o.Dim1);
      drill.See(o.Dim2);
      shape.See(o.PadForm);
      plated = o.Partner != nullptr;
    }
    if (o.Typ == okSmdPad) {
      smdWidth.See(o.Dim1);
      smdHeight.See(o.Dim2);
    }
    clearance.See(o.Clearance);
  }
  const TToolValues &now = tools.Tool;
  auto field = [&](TToolField f, const TSeen &seen, int32_t current, int32_t factor) {
    if (!seen.Mixed)
      out.Fields.emplace_back(f, seen.Any ? seen.Value * factor : current);
  };
  field(tfTrackWidth, width, now.TrackWidth, 1);
  field(tfOuterDiameter, outer, now.OuterDiameter, 2); // radii shown as diameters
  field(tfDrillDiameter, drill, now.DrillDiameter, 2);
  field(tfSmdWidth, smdWidth, now.SmdWidth, 1);
  field(tfSmdHeight, smdHeight, now.SmdHeight, 1);
  if (shape.Any && !shape.Mixed) {
    out.PadShape = uint8_t(shape.Value);
    out.ThroughPlated = plated;
  }
  if (clearance.Any && !clearance.Mixed)
    out.Clearance = clearance.Value;
  return out;
}

TFieldChange ToolFieldChanged(TDocument &doc, TToolState &tools, bool &editInProgress,
                              TToolField field, double mm, bool typed) {
  TFieldChange out;
  out.Coupled = ChangeToolField(tools, field, mm, typed);
  std::optional<TToolSetting> setting;
  switch (field) {
  case tfTrackWidth:
    setting = tsTrackWidth;
    break;
  case tfOuterDiameter:
    setting = tsOuterRadius;
    break;
  case tfDrillDiameter:
    setting = tsDrillRadius;
    break;
  case tfSmdWidth:
    setting = tsSmdWidth;
    break;
  case tfSmdHeight:
    setting = tsSmdHeight;
    break;
  case tfClearance:
    break; // the clearance field applies its value itself
  }
  if (!setting)
    return out;
  const std::optional<TToolSetting> coupled =
      out.Coupled ? std::optional(*out.Coupled == tfOuterDiameter ? tsOuterRadius : tsDrillRadius)
                  : std::nullopt;
  auto apply = [&] {
    // The coupled diameter reaches the pads first, so a drill raised above the old outer
    // diameter is not cut back to it.
    if (coupled)
      out.Changed = ApplyToolValue(doc, tools, *coupled);
    const std::vector<TRect> own = ApplyToolValue(doc, tools, *setting);
    out.Changed.insert(out.Changed.end(), own.begin(), own.end());
    return !out.Changed.empty();
  };
  // Nothing selected takes the value (an empty selection, say): no step is opened at all.
  if (!WouldChange(doc, tools, *setting) && !(coupled && WouldChange(doc, tools, *coupled)))
    return out;
  if (!editInProgress) {
    // Later in the same stretch of typing: the step of its first change holds this one too.
    if (apply())
      doc.Modified = true;
    return out;
  }
  {
    TUndoStep step(doc);
    step.Run(apply);
    out.UndoStepTaken = step.Changed();
  }
  if (out.UndoStepTaken) {
    editInProgress = false;
    doc.Modified = true;
  }
  return out;
}
