#include "editing/Presets.h"

#include <QLocale>

#include "editing/Create.h"
#include "model/Rounding.h"

namespace {
// The grid menu's user entries are indented like the middle fixed grids.
const QString kGridIndent = QStringLiteral("      ");

// A cut-out number of a caption in 1/100 mm.
std::optional<int32_t> CaptionNumber(const QString &text) {
  bool ok = false;
  const double v = QLocale::c().toDouble(text, &ok);
  if (!ok)
    return std::nullopt;
  return rnd(v * 100.0);
}

// Length of a cut-out number starting at `from`: 3 when a blank follows 3 characters, else 4.
qsizetype NumberLength(const QString &s, qsizetype from) {
  return from + 3 < s.size() && s[from + 3] == QLatin1Char(' ') ? 3 : 4;
}

// The sort key of a container entry; none for a caption that reads back as no numbers.
std::optional<std::pair<int32_t, int32_t>> SortKey(TPresetKind kind, const TPresetEntry &e) {
  if (kind == pkTrack)
    return std::pair{e.Value, 0};
  return PairFromCaption(e.Caption);
}
} // namespace

const char *PresetSection(TPresetKind kind) {
  switch (kind) {
  case pkTrack:
    return "L_POPUP";
  case pkGrid:
    return "R_POPUP";
  case pkPad:
    return "LA_POPUP";
  case pkSmd:
    break;
  }
  return "SMD_POPUP";
}

int PresetFirstNumber(TPresetKind kind) { return kind == pkGrid ? 8 : 0; }

QString TrackPresetCaption(const QString &widthText) { return widthText + " mm"; }

QString PairPresetCaption(const QString &firstText, const QString &secondText) {
  return firstText + " x " + secondText + " mm";
}

QString GridPresetCaption(const QString &gridText) { return kGridIndent + gridText + " mm"; }

std::optional<std::pair<int32_t, int32_t>> PairFromCaption(const QString &caption) {
  QString s = caption;
  s.remove(QLatin1Char('&'));
  const std::optional<int32_t> first = CaptionNumber(s.left(NumberLength(s, 0)));
  const qsizetype x = s.indexOf(QLatin1Char('x'));
  if (!first || x < 0)
    return std::nullopt;
  const qsizetype from = x + 2;
  const std::optional<int32_t> second = CaptionNumber(s.mid(from, NumberLength(s, from)));
  if (!second)
    return std::nullopt;
  return std::pair{*first, *second};
}

bool PresetMatches(TPresetKind kind, const TPresetEntry &entry, const TToolValues &tool) {
  switch (kind) {
  case pkTrack:
    return entry.Value == tool.TrackWidth;
  case pkGrid:
    return false; // see GridMenuState
  case pkPad:
    if (const auto pair = PairFromCaption(entry.Caption))
      return idiv(pair->first, 2) == PadRadius(tool.OuterDiameter) &&
             idiv(pair->second, 2) == PadRadius(tool.DrillDiameter);
    return false;
  case pkSmd:
    if (const auto pair = PairFromCaption(entry.Caption))
      return pair->first == tool.SmdWidth && pair->second == tool.SmdHeight;
    return false;
  }
  return false;
}

TPresetMenuState PresetMenuState(TPresetKind kind, const TPresetList &list,
                                 const TToolValues &tool) {
  TPresetMenuState st;
  for (const TPresetEntry &e : list) {
    const bool on = PresetMatches(kind, e, tool);
    st.Checked.push_back(on);
    st.RemoveEnabled = st.RemoveEnabled || on;
  }
  st.AddEnabled = !st.RemoveEnabled;
  st.SeparatorVisible = !list.isEmpty();
  return st;
}

int AddPreset(TPresetKind kind, TPresetList &list, const TPresetEntry &entry,
              const TToolValues &tool) {
  for (qsizetype i = 0; i < list.size(); ++i)
    if (PresetMatches(kind, list[i], tool))
      return int(i);
  const auto key = SortKey(kind, entry);
  qsizetype at = list.size();
  if (key)
    for (qsizetype i = 0; i < list.size(); ++i) {
      const auto other = SortKey(kind, list[i]);
      if (other && *other > *key) {
        at = i;
        break;
      }
    }
  list.insert(at, entry);
  return int(at);
}

bool RemovePreset(TPresetKind kind, TPresetList &list, const TToolValues &tool) {
  for (qsizetype i = 0; i < list.size(); ++i)
    if (PresetMatches(kind, list[i], tool)) {
      list.removeAt(i);
      return true;
    }
  return false;
}

double GridOfTag(int64_t tag) { return tag > 10000 ? double(tag) / 10000.0 : double(tag); }

TGridMenuState GridMenuState(const TPresetList &list, double grid) {
  TGridMenuState st;
  for (size_t i = 0; i < kFixedGridTags.size(); ++i)
    st.FixedChecked[i] = GridOfTag(kFixedGridTags[i]) == grid;
  for (const TPresetEntry &e : list) {
    const bool on = GridOfTag(e.Value) == grid;
    st.UserChecked.push_back(on);
    st.RemoveEnabled = st.RemoveEnabled || on;
  }
  st.UserSeparatorVisible = !list.isEmpty();
  return st;
}

int AddGridPreset(TPresetList &list, double mm, const QString &text) {
  const int tag = rnd(mm * 100.0);
  qsizetype at = list.size();
  for (qsizetype i = 0; i < list.size(); ++i) {
    if (list[i].Value == tag)
      return int(i); // the value is there already: it becomes the grid
    if (list[i].Value > tag && at == list.size())
      at = i;
  }
  list.insert(at, TPresetEntry{true, tag, GridPresetCaption(text)});
  return int(at);
}

bool RemoveGridPreset(TPresetList &list, double grid) {
  const int units = rnd(grid);
  for (qsizetype i = 0; i < list.size(); ++i)
    if (list[i].Value == units) {
      list.removeAt(i);
      return true;
    }
  return false;
}

TPresetList LoadedPresets(TPresetKind kind, const TPresetList &raw) {
  TPresetList out;
  const bool withValues = kind == pkTrack || kind == pkGrid;
  for (const TPresetEntry &r : raw) {
    TPresetEntry e = r;
    e.HasValue = withValues;
    e.Caption = r.Caption.trimmed();
    if (withValues) {
      if (!r.HasValue || r.Value == -1)
        break;
      if (r.Value < 0)
        continue; // an entry of no meaning; the ones after it still count
      if (kind == pkGrid)
        e.Caption = kGridIndent + e.Caption;
    } else {
      if (e.Caption.isEmpty())
        break;
      e.Value = 0;
    }
    out << e;
  }
  return out;
}
