// The fabrication package: which files a board needs, their names and their bytes.

#include "output/FabPackage.h"

#include <algorithm>

#include "model/CodePage.h"
#include "output/ParallelFor.h"

namespace {
struct TKindInfo {
  TFabFileKind Kind;
  const char *Ext;
  const char *De;
  const char *En;
};

constexpr TKindInfo kKinds[] = {
    {ffCopperTop, "GTL", "Kupfer oben (K2)", "copper top (C2)"},
    {ffCopperBottom, "GBL", "Kupfer unten (K1)", "copper bottom (C1)"},
    {ffMaskTop, "GTS", "Lötstopmaske oben (K2)", "solder mask top (C2)"},
    {ffMaskBottom, "GBS", "Lötstopmaske unten (K1)", "solder mask bottom (C1)"},
    {ffSilkTop, "GTO", "Bestückungsdruck oben (B1)", "silkscreen top (S1)"},
    {ffSilkBottom, "GBO", "Bestückungsdruck unten (B2)", "silkscreen bottom (S2)"},
    {ffProfile, "GKO", "Platinenumriss", "board outline"},
    {ffDrill, "", "Bohrungen (Excellon)", "drill holes (Excellon)"},
    {ffReadme, "", "diese Liste", "this list"},
};

bool IsMaskLayer(TGerberLayer l) { return l == glLStop1 || l == glLStop2; }

TGerberLayer LayerOf(TFabFileKind kind) {
  switch (kind) {
  case ffCopperTop:
    return glK2;
  case ffCopperBottom:
    return glK1;
  case ffMaskTop:
    return glLStop2;
  case ffMaskBottom:
    return glLStop1;
  case ffSilkTop:
    return glB1;
  default:
    return glB2;
  }
}

// Objects of a board layer (1..4) that the Gerber export writes.
size_t LayerObjects(const TObjektList &objects, int layer) {
  size_t n = 0;
  for (const auto &obj : objects)
    if (obj->Layer == layer && obj->Typ != okFontText)
      ++n;
  return n;
}

bool HasDrills(const TObjektList &objects) {
  for (const auto &obj : objects)
    if (obj->Typ == okPad && obj->Dim2 > 0)
      return true;
  return false;
}

// A Windows-1252 letter above 0x7F spelt in ASCII; empty where none fits.
std::string Spelt(unsigned char c) {
  switch (c) {
  case 0xC4:
    return "Ae";
  case 0xD6:
    return "Oe";
  case 0xDC:
    return "Ue";
  case 0xE4:
    return "ae";
  case 0xF6:
    return "oe";
  case 0xFC:
    return "ue";
  case 0xDF:
    return "ss";
  case 0xC6:
    return "AE";
  case 0xE6:
    return "ae";
  case 0x8C:
    return "OE";
  case 0x9C:
    return "oe";
  case 0x8A:
    return "S";
  case 0x9A:
    return "s";
  case 0x8E:
    return "Z";
  case 0x9E:
    return "z";
  default:
    break;
  }
  // The other accented Latin letters of 0xC0..0xFF by their base letter ('_' for the signs).
  static const char kLatin[] = "AAAAAAACEEEEIIIIDNOOOOO_OUUUUYTsaaaaaaaceeeeiiiidnooooo_ouuuuyty";
  static_assert(sizeof kLatin == 65);
  if (c >= 0xC0 && kLatin[c - 0xC0] != '_')
    return std::string(1, kLatin[c - 0xC0]);
  return {};
}

bool IsDefaultBoardName(const std::string &name) {
  for (const char *prefix : {"Platine ", "Board "}) {
    const std::string p = prefix;
    if (name.size() > p.size() && name.compare(0, p.size(), p) == 0 &&
        name.find_first_not_of("0123456789", p.size()) == std::string::npos)
      return true;
  }
  return false;
}

std::string StemOf(const std::string &path) {
  const size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0)
    name.erase(dot);
  return name;
}
} // namespace

const std::vector<TFabPresetInfo> &FabPresets() {
  // The drill file's name is where the fabs differ: the Protel name "TXT", "DRL" as the first
  // and "XLN" as the last of these documents it; that last one also asks for both solder masks
  // even on a one-sided board.
  static const std::vector<TFabPresetInfo> presets{{fpGeneric, "generic", "TXT", false},
                                                   {fpJlcpcb, "jlcpcb", "DRL", false},
                                                   {fpPcbway, "pcbway", "TXT", false},
                                                   {fpOshpark, "oshpark", "XLN", true}};
  return presets;
}

bool ParseFabPreset(const std::string &name, TFabPreset &preset) {
  std::string n;
  for (char c : name)
    n += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
  for (const auto &p : FabPresets())
    if (n == p.Name) {
      preset = p.Preset;
      return true;
    }
  return false;
}

std::string FabExtension(TFabFileKind kind, TFabPreset preset) {
  if (kind == ffDrill)
    for (const auto &p : FabPresets())
      if (p.Preset == preset)
        return p.Drill;
  for (const auto &k : kKinds)
    if (k.Kind == kind)
      return k.Ext;
  return {};
}

std::string FabFileDescription(TFabFileKind kind, int language) {
  for (const auto &k : kKinds)
    if (k.Kind == kind)
      return language == 1 ? k.En : k.De;
  return {};
}

TGerberOptions FabGerberOptions(TGerberLayer layer, const TFabOptions &o) {
  TGerberOptions g = GerberDefaults(layer);
  // One frame for every file, the outline in a file of its own.
  g.Spiegeln = false;
  g.Umriss = false;
  g.BohrungenFrei = o.Punch && !IsMaskLayer(layer);
  g.Koernen = false;
  g.Loetaugen = true;
  g.SmdPads = true;
  g.LAOffset = o.LAOffset;
  g.SMDOffset = o.SMDOffset;
  g.Invertieren = false;
  g.Language = o.Language;
  return g;
}

TDrillOptions FabDrillOptions(const TFabOptions &o) {
  TDrillOptions d;
  d.VonSeite2 = false;
  ApplyDrillUnit(d, o.DrillInch);
  d.NullenEntfernen = true;
  return d;
}

std::string SafeFileStem(const std::string &cp1252) {
  std::string s;
  for (unsigned char c : cp1252) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '.')
      s += char(c);
    else if (const std::string spelt = c >= 0x80 ? Spelt(c) : std::string(); !spelt.empty())
      s += spelt;
    else if (s.empty() || s.back() != '_')
      s += '_'; // spaces, separators, signs: one underscore per run
  }
  // No leading dot (a hidden file) or dash (read as an option); no trailing dot or underscore.
  const size_t first = s.find_first_not_of("._-");
  s = first == std::string::npos ? std::string() : s.substr(first);
  if (s.size() > 60)
    s.resize(60);
  while (!s.empty() && (s.back() == '.' || s.back() == '_'))
    s.pop_back();
  if (s.empty())
    return "board";
  // Device names that some systems refuse as file names, whatever the extension.
  std::string upper;
  for (char c : s.substr(0, s.find('.')))
    upper += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
  static const char *const kReserved[] = {"CON", "PRN", "AUX", "NUL"};
  bool reserved = false;
  for (const char *r : kReserved)
    reserved = reserved || upper == r;
  if (upper.size() == 4 && (upper.compare(0, 3, "COM") == 0 || upper.compare(0, 3, "LPT") == 0) &&
      upper[3] >= '0' && upper[3] <= '9')
    reserved = true;
  if (reserved)
    s.insert(s.find('.') == std::string::npos ? s.size() : s.find('.'), "_");
  return s;
}

std::string FabBaseName(const std::string &boardName, const std::string &layoutPath) {
  if (!boardName.empty() && !IsDefaultBoardName(boardName)) {
    const std::string s = SafeFileStem(boardName);
    if (s != "board" || boardName == "board")
      return s;
  }
  return SafeFileStem(Utf8ToCp1252(StemOf(layoutPath)));
}

size_t FabObjectCount(const TObjektList &objects) {
  size_t n = 0;
  for (const auto &obj : objects)
    if (obj->Typ != okFontText)
      ++n;
  return n;
}

TFabPackage BuildFabPackage(const TBoardSettings &board, const TObjektList &objects,
                            const std::string &baseName, const TFabOptions &o) {
  const TGerberBoard gb = GerberBoardOf(board, objects);
  TFabPresetInfo preset = FabPresets().front();
  for (const auto &p : FabPresets())
    if (p.Preset == o.Preset)
      preset = p;

  const bool copperTop = o.AllLayers || LayerObjects(objects, 3) > 0;
  const bool copperBottom = o.AllLayers || LayerObjects(objects, 1) > 0;
  const bool anyCopper = copperTop || copperBottom;
  std::vector<TFabFileKind> kinds;
  if (copperTop)
    kinds.push_back(ffCopperTop);
  if (copperBottom)
    kinds.push_back(ffCopperBottom);
  if (o.Masks && (copperTop || (preset.BothMasks && anyCopper)))
    kinds.push_back(ffMaskTop);
  if (o.Masks && (copperBottom || (preset.BothMasks && anyCopper)))
    kinds.push_back(ffMaskBottom);
  if (o.Silk && (o.AllLayers || LayerObjects(objects, 2) > 0))
    kinds.push_back(ffSilkTop);
  if (o.Silk && (o.AllLayers || LayerObjects(objects, 4) > 0))
    kinds.push_back(ffSilkBottom);
  kinds.push_back(ffProfile);
  if (o.AllLayers || HasDrills(objects))
    kinds.push_back(ffDrill);

  // X2: copper layers numbered from the top among those in the package.
  const int copperCount = int(copperTop) + int(copperBottom);
  auto attributes = [&](TFabFileKind kind) {
    TFileAttributes a = CommonFileAttributes(o.When);
    std::string function, polarity = "Positive";
    switch (kind) {
    case ffCopperTop:
      function = "Copper,L1,Top";
      break;
    case ffCopperBottom:
      function = "Copper,L" + std::to_string(copperCount) + ",Bot";
      break;
    case ffMaskTop:
    case ffMaskBottom:
      // The image of a mask shows its openings.
      function = kind == ffMaskTop ? "Soldermask,Top" : "Soldermask,Bot";
      polarity = "Negative";
      break;
    case ffSilkTop:
      function = "Legend,Top";
      break;
    case ffSilkBottom:
      function = "Legend,Bot";
      break;
    case ffProfile:
      function = "Profile,NP";
      break;
    default:
      function = copperCount >= 2 ? "Plated,1,2,PTH" : "NonPlated,1,1,NPTH";
      break;
    }
    a.Attributes.push_back("FileFunction," + function);
    a.Attributes.push_back("FilePolarity," + polarity);
    return a;
  };

  TFabPackage p;
  p.BaseName = baseName;
  p.Files.resize(kinds.size());
  for (size_t i = 0; i < kinds.size(); ++i) {
    p.Files[i].Kind = kinds[i];
    p.Files[i].Name = baseName + "." + FabExtension(kinds[i], o.Preset);
  }
  // The copper layers come first and take longest.
  ParallelFor(kinds.size(), [&](size_t i) {
    TFabFile &file = p.Files[i];
    if (file.Kind == ffDrill) {
      file.Bytes = DrillFile(board, objects, FabDrillOptions(o));
      if (o.X2)
        file.Bytes = WithDrillAttributes(file.Bytes, attributes(file.Kind));
      return;
    }
    file.Bytes = file.Kind == ffProfile
                     ? PlotteUmrissfile(gb, o.Language)
                     : PlotteGerberfile(gb, FabGerberOptions(LayerOf(file.Kind), o));
    if (o.X2)
      file.Bytes = WithGerberAttributes(file.Bytes, attributes(file.Kind));
  });

  // The README lists the files and says what each is.
  const bool en = o.Language == 1;
  std::string r;
  r += en ? "Fabrication data of \"" + baseName + "\", written by Platorix 4.0 on " +
                FormatAttributeTime(o.When) + ".\r\n\r\n"
          : "Fertigungsdaten von \"" + baseName + "\", erstellt von Platorix 4.0 am " +
                FormatAttributeTime(o.When) + ".\r\n\r\n";
  r += en ? "All files share one frame: origin at the lower left board corner, seen from the\r\n"
            "component side (top), nothing mirrored. Gerber files in RS-274X, mm; the drill\r\n"
            "file in Excellon, "
          : "Alle Dateien haben denselben Bezugsrahmen: Ursprung in der linken unteren\r\n"
            "Platinenecke, von der Bestückungsseite (oben) gesehen, nichts gespiegelt.\r\n"
            "Gerber-Dateien in RS-274X, mm; die Bohrdatei in Excellon, ";
  r += o.DrillInch ? (en ? "inch, format 3.3" : "Zoll, Format 3.3")
                   : (en ? "mm, format 3.2" : "mm, Format 3.2");
  r += en ? ".\r\n\r\n" : ".\r\n\r\n";
  TFabFile readme{ffReadme, "README.txt", {}};
  size_t width = readme.Name.size();
  for (const auto &f : p.Files)
    width = std::max(width, f.Name.size());
  auto row = [&](const TFabFile &f) {
    r += f.Name + std::string(width + 3 - f.Name.size(), ' ') +
         FabFileDescription(f.Kind, o.Language) + "\r\n";
  };
  for (const auto &f : p.Files)
    row(f);
  row(readme);
  readme.Bytes = std::move(r);
  p.Files.push_back(std::move(readme));
  return p;
}
