// platorix-cli print: the page a printer would get from the print dialog, as a PDF file.

#include <QBuffer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CliCommands.h"
#include "cli/CliRunner.h"
#include "cli/CliUtil.h"
#include "cli/DrawApplication.h"
#include "files/SafeFile.h"
#include "model/Rounding.h"
#include "model/StrokeFont.h"
#include "view/Drawers.h"
#include "view/Printout.h"
#include "view/ScannedCopy.h"

namespace {
constexpr const char *kHelp =
    "Usage: platorix-cli print FILE -o OUT.pdf [OPTIONS]\n"
    "\n"
    "Writes the printout of a board as the print dialog sends it to a printer: one PDF page\n"
    "at true scale, the page's top-left corner as the printable area's corner.\n"
    "  -o, --out FILE     output PDF file (written atomically)\n"
    "  --board N          board number, 1 = first tab (default: the file's current board)\n"
    "  --layers LIST      comma-separated: C1 S1 C2 S2 copper and silkscreen of side 1/2, M1 M2\n"
    "                     solder masks, D1 D2 drill plans of copper side 1/2 (K1, B1, K2, B2\n"
    "                     are accepted as well; default C1,S1,C2,S2)\n"
    "  --mirror           mirrored print (for the side facing the film)\n"
    "  --invert           negative: dark board, clear copper\n"
    "  --targets          alignment crosses of 10 mm at the board's corners\n"
    "  --outline, --no-outline   board outline (default: on)\n"
    "  --scanned-copy     the board's scanned copies under copper 1 and 2\n"
    "  --scale F          free scale, 0.1 .. 10 (2 = 200 %; default 1:1)\n"
    "  --tiles XxY        copies side by side and one below the other, 1 .. 20 each\n"
    "  --gap MM           distance between copies, 0 .. 50 mm (default 0)\n"
    "  --corr-x F, --corr-y F   printer calibration factors, 0.8 .. 1.2 (default 1)\n"
    "  --offset X,Y       board's top-left corner from the page's, mm (default 1,1)\n"
    "  --centre           centre the copies on the page (instead of --offset)\n"
    "  --pad-mask MM      mask opening enlargement of pads, 0.01 .. 9.99 mm (default 0.30)\n"
    "  --smd-mask MM      mask opening enlargement of SMD pads, 0.01 .. 9.99 mm (default 0.10)\n"
    "  --drill-text MM    text height of the drill plan, 0.1 .. 9.9 mm (default 1.0)\n"
    "  --paper A4|A3|Letter      paper (default A4, portrait)\n"
    "  --lang de|en       language of messages";

constexpr const char *kHelpDe =
    "Aufruf: platorix-cli print DATEI -o AUS.pdf [OPTIONEN]\n"
    "\n"
    "Schreibt den Ausdruck einer Platine, wie der Druckdialog ihn an einen Drucker schickt: eine\n"
    "PDF-Seite in wahrer Größe, die linke obere Ecke der Seite als Ecke des Druckbereichs.\n"
    "  -o, --out DATEI    PDF-Ausgabedatei (atomar geschrieben)\n"
    "  --board N          Platinennummer, 1 = erster Reiter (Vorgabe: die aktuelle Platine der\n"
    "                     Datei)\n"
    "  --layers LISTE     durch Kommas getrennt: C1 S1 C2 S2 Kupfer und Bestückung der Seite 1/2,\n"
    "                     M1 M2 Lötstoppmasken, D1 D2 Bohrpläne der Kupferseite 1/2 (K1, B1, K2,\n"
    "                     B2 gehen auch; Vorgabe C1,S1,C2,S2)\n"
    "  --mirror           gespiegelter Druck (für die dem Film zugewandte Seite)\n"
    "  --invert           Negativ: dunkle Platine, helles Kupfer\n"
    "  --targets          Passkreuze von 10 mm an den Ecken der Platine\n"
    "  --outline, --no-outline   Platinenumriss (Vorgabe: an)\n"
    "  --scanned-copy     die Vorlagen der Platine unter Kupfer 1 und 2\n"
    "  --scale F          freier Maßstab, 0.1 .. 10 (2 = 200 %; Vorgabe 1:1)\n"
    "  --tiles XxY        Kopien nebeneinander und untereinander, je 1 .. 20\n"
    "  --gap MM           Abstand der Kopien, 0 .. 50 mm (Vorgabe 0)\n"
    "  --corr-x F, --corr-y F   Korrekturfaktoren des Druckers, 0.8 .. 1.2 (Vorgabe 1)\n"
    "  --offset X,Y       linke obere Ecke der Platine von der der Seite, mm (Vorgabe 1,1)\n"
    "  --centre           die Kopien auf der Seite zentrieren (statt --offset)\n"
    "  --pad-mask MM      Vergrößerung der Maskenöffnung von Lötaugen, 0.01 .. 9.99 mm\n"
    "                     (Vorgabe 0.30)\n"
    "  --smd-mask MM      Vergrößerung der Maskenöffnung von SMD-Pads, 0.01 .. 9.99 mm\n"
    "                     (Vorgabe 0.10)\n"
    "  --drill-text MM    Texthöhe des Bohrplans, 0.1 .. 9.9 mm (Vorgabe 1.0)\n"
    "  --paper A4|A3|Letter      Papier (Vorgabe A4, hoch)\n"
    "  --lang de|en       Sprache der Meldungen";

std::string Upper(std::string s) {
  for (char &c : s)
    c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::vector<std::string> Split(const std::string &s, char sep) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(s);
  while (std::getline(in, part, sep))
    parts.push_back(part);
  return parts;
}

bool ParseLayers(const std::string &list, TPrintSettings &s) {
  s.K1 = s.B1 = s.K2 = s.B2 = false;
  s.Loetstop1 = s.Loetstop2 = s.Bohrplan1 = s.Bohrplan2 = false;
  const std::vector<std::string> parts = Split(list, ',');
  if (parts.empty())
    return false;
  for (const std::string &raw : parts) {
    const std::string l = Upper(raw);
    if (l == "C1" || l == "K1")
      s.K1 = true;
    else if (l == "S1" || l == "B1")
      s.B1 = true;
    else if (l == "C2" || l == "K2")
      s.K2 = true;
    else if (l == "S2" || l == "B2")
      s.B2 = true;
    else if (l == "M1")
      s.Loetstop1 = true;
    else if (l == "M2")
      s.Loetstop2 = true;
    else if (l == "D1")
      s.Bohrplan1 = true;
    else if (l == "D2")
      s.Bohrplan2 = true;
    else
      return false;
  }
  return true;
}

// A number in the C locale, the whole text consumed.
bool ParseNumber(const std::string &t, double &v) {
  if (t.empty())
    return false;
  std::istringstream in(t);
  in.imbue(std::locale::classic());
  in >> v;
  return !in.fail() && in.eof() && std::isfinite(v);
}

bool Millimetres(const TCliArgs &a, const char *name, double min, double max, int32_t &out) {
  double mm = out / 100.0;
  if (!a.DoubleValue("print", name, min, max, mm))
    return false;
  out = rnd(mm * 100.0);
  return true;
}

int RunPrint(const std::vector<std::string> &args) {
  TCliArgs a;
  if (!ParseCliArgs(
          "print", args,
          {{"o", true},           {"out", true},           {"board", true},    {"layers", true},
           {"mirror", false},     {"invert", false},       {"targets", false}, {"outline", false},
           {"no-outline", false}, {"scanned-copy", false}, {"scale", true},    {"tiles", true},
           {"gap", true},         {"corr-x", true},        {"corr-y", true},   {"offset", true},
           {"centre", false},     {"pad-mask", true},      {"smd-mask", true}, {"drill-text", true},
           {"paper", true}},
          a, 1))
    return kExitUsage;
  const std::string out = CliOutputOption(a);
  if (out.empty())
    return CliUsageError("print", {"-o AUS.pdf fehlt", "-o OUT.pdf is required"}, a.Language);
  TPrintSettings s;
  if (a.Has("layers") && !ParseLayers(a.Value("layers"), s))
    return CliUsageError(
        "print",
        {"unbekannte Layerliste '" + a.Value("layers") + "' (C1, S1, C2, S2, M1, M2, D1, D2)",
         "unknown layer list '" + a.Value("layers") + "' (C1, S1, C2, S2, M1, M2, D1, D2)"},
        a.Language);
  if (a.Has("outline") && a.Has("no-outline"))
    return CliUsageError("print",
                         {"--outline und --no-outline schließen einander aus",
                          "--outline and --no-outline exclude each other"},
                         a.Language);
  if (a.Has("offset") && a.Has("centre"))
    return CliUsageError("print",
                         {"--offset und --centre schließen einander aus",
                          "--offset and --centre exclude each other"},
                         a.Language);
  s.Spiegeln = a.Has("mirror");
  s.Negativ = a.Has("invert");
  s.Passkreuze = a.Has("targets");
  s.Rahmen = !a.Has("no-outline");
  s.Vorlage = a.Has("scanned-copy");
  if (a.Has("scale")) {
    double f = 1;
    if (!a.DoubleValue("print", "scale", 0.1, 10, f))
      return kExitUsage;
    s.Frei = true;
    s.ScaleDivisor = 1.0 / f;
  }
  if (a.Has("tiles")) {
    const std::vector<std::string> xy = Split(Upper(a.Value("tiles")), 'X');
    double x = 0, y = 0;
    if (xy.size() != 2 || !ParseNumber(xy[0], x) || !ParseNumber(xy[1], y) || x != std::floor(x) ||
        y != std::floor(y) || x < 1 || x > 20 || y < 1 || y > 20)
      return CliUsageError("print",
                           {"--tiles erwartet XxY mit ganzen Zahlen 1 .. 20",
                            "--tiles must be XxY with whole numbers 1 .. 20"},
                           a.Language);
    s.TilesX = int32_t(x);
    s.TilesY = int32_t(y);
  }
  if (!Millimetres(a, "gap", 0, 50, s.TileGap) ||
      !Millimetres(a, "pad-mask", 0.01, 9.99, s.PadMaskOffset) ||
      !Millimetres(a, "smd-mask", 0.01, 9.99, s.SmdMaskOffset) ||
      !Millimetres(a, "drill-text", 0.1, 9.9, s.DrillTextHeight))
    return kExitUsage;
  if (!a.DoubleValue("print", "corr-x", 0.8, 1.2, s.CorrX) ||
      !a.DoubleValue("print", "corr-y", 0.8, 1.2, s.CorrY))
    return kExitUsage;
  double offsetX = 1, offsetY = 1; // mm, the board's corner from the page's
  if (a.Has("offset")) {
    const std::vector<std::string> xy = Split(a.Value("offset"), ',');
    if (xy.size() != 2 || !ParseNumber(xy[0], offsetX) || !ParseNumber(xy[1], offsetY) ||
        std::abs(offsetX) > 10000 || std::abs(offsetY) > 10000)
      return CliUsageError("print", {"--offset erwartet X,Y in mm", "--offset must be X,Y in mm"},
                           a.Language);
  }
  // The offsets are board points: at another scale the same place on paper is another point.
  s.PrintOffsetX = -rnd(offsetX * 100.0 * s.Scale());
  s.PrintOffsetY = rnd(offsetY * 100.0 * s.Scale());
  QPageSize paper(QPageSize::A4);
  const std::string paperName = Upper(a.Value("paper", "A4"));
  if (paperName == "A3")
    paper = QPageSize(QPageSize::A3);
  else if (paperName == "LETTER")
    paper = QPageSize(QPageSize::Letter);
  else if (paperName != "A4")
    return CliUsageError("print",
                         {"unbekanntes Papier '" + a.Value("paper") + "' (A4, A3, Letter)",
                          "unknown paper '" + a.Value("paper") + "' (A4, A3, Letter)"},
                         a.Language);

  TDocument doc;
  QByteArray bytes;
  std::array<TScannedCopy, 2> copies;
  TCliWriteJob job{"print", out};
  job.Work = [&] {
    EnsureGuiApplication();
    TObjektList &list = *doc.CurObjects;
    for (auto &o : list)
      if (o->Typ == okText && o->Strokes.empty() && !o->Text.empty())
        GenerateTextStrokes(*o, o->Clearance);
    TPrintBoard b;
    b.Objects = &list;
    b.W = doc.Cur.Width;
    b.H = doc.Cur.Height;
    b.GroundPlane1 = doc.Cur.GroundPlane1 != 0;
    b.GroundPlane2 = doc.Cur.GroundPlane2 != 0;
    if (s.Vorlage) {
      const std::string *files[] = {&doc.Cur.CopyFile1, &doc.Cur.CopyFile2};
      const int32_t dpi[] = {doc.Cur.CopyDpi1, doc.Cur.CopyDpi2};
      const int32_t ox[] = {doc.Cur.CopyOffsetX1, doc.Cur.CopyOffsetX2};
      const int32_t oy[] = {doc.Cur.CopyOffsetY1, doc.Cur.CopyOffsetY2};
      for (int i = 0; i < 2; ++i) {
        if (files[i]->empty())
          continue;
        TCopyLoadResult r = LoadCopyBitmap(QString::fromStdString(*files[i]));
        if (!r.Ok) {
          CliPrintError(r.Error, a.Language);
          return kExitFile;
        }
        copies[size_t(i)].Image = r.Image;
        copies[size_t(i)].Mono = r.Mono;
        copies[size_t(i)].Dpi = dpi[i];
        copies[size_t(i)].OffsetX = ox[i];
        copies[size_t(i)].OffsetY = oy[i];
      }
      b.Copy1 = &copies[0];
      b.Copy2 = &copies[1];
    }
    const QSizeF mm = paper.size(QPageSize::Millimeter);
    if (a.Has("centre"))
      CentrePrintout(s, b, mm);

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setCreator(QStringLiteral("Platorix"));
    writer.setTitle(Cp1252ToQString(doc.Current() ? doc.Current()->Name : std::string()));
    writer.setPageLayout(QPageLayout(paper, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setResolution(1200);
    QPainter p;
    if (!p.begin(&writer)) {
      CliPrintError({"Die PDF-Datei kann nicht erzeugt werden.", "Cannot create the PDF file."},
                    a.Language);
      return kExitFile;
    }
    DrawPrintout(p, s, b, PrinterMapping(s, b, writer.logicalDpiX(), writer.logicalDpiY()));
    p.end();
    buffer.close();
    return kExitOk;
  };
  job.Write = [&] { WriteFileAtomic(out, bytes.toStdString()); };
  return CliRunWriting(a, doc, job);
}

TCliRegistration reg{{"print", "the printout of a board at true scale, as a PDF page", kHelp,
                      &RunPrint, "der Ausdruck einer Platine in wahrer Größe, als PDF-Seite",
                      kHelpDe}};
} // namespace
