// platorix-cli render: a board as the view shows it, as a PNG or SVG picture at a resolution.

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgGenerator>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "cli/CliCommands.h"
#include "cli/CliRunner.h"
#include "cli/CliUtil.h"
#include "cli/DrawApplication.h"
#include "cli/DrawCommands.h"
#include "cli/RenderFiles.h"
#include "files/MacroFile.h"
#include "files/SafeFile.h"
#include "model/Geometry.h"
#include "model/Rounding.h"
#include "model/StrokeFont.h"
#include "view/BoardPainter.h"
#include "view/PictureMemory.h"
#include "view/PngWriter.h"

namespace {
constexpr const char *kHelp =
    "Usage: platorix-cli render FILE -o OUT.png|.svg|.bmp|.gif|.emf [OPTIONS]\n"
    "\n"
    "Draws a board as the editor's view draws it (all visible layers, ground plane of the\n"
    "active side, no grid, no rulers). The picture covers exactly the board: W x H at the\n"
    "resolution, the board's top-left corner at the top-left pixel. A macro file (.lmk) is\n"
    "drawn on a board that leaves 2 mm round the macro's objects.\n"
    "  -o, --out FILE     output picture; .png, .svg, .bmp (24 bits), .gif or .emf\n"
    "                     (enhanced metafile at the board's true size; --dpi does not apply)\n"
    "  --mono             .bmp only: black and white, one bit per pixel\n"
    "  --board N          board number, 1 = first tab (default: the file's current board)\n"
    "  --dpi D            resolution in dots per inch, 10 .. 1200 (default 300)\n"
    "  --photo 1|2        photoview of side 1, or of side 2 (mirrored)\n"
    "  --lang de|en       language of messages";

constexpr const char *kHelpDe =
    "Aufruf: platorix-cli render DATEI -o AUS.png|.svg|.bmp|.gif|.emf [OPTIONEN]\n"
    "\n"
    "Zeichnet eine Platine, wie die Ansicht des Editors sie zeichnet (alle sichtbaren Layer,\n"
    "Masse der aktiven Seite, kein Raster, keine Lineale). Das Bild deckt genau die Platine:\n"
    "B x H bei der Auflösung, die linke obere Ecke der Platine im linken oberen Pixel. Eine\n"
    "Makro-Datei (.lmk) wird auf eine Platine gezeichnet, die 2 mm um die Objekte des Makros\n"
    "frei lässt.\n"
    "  -o, --out DATEI    Ausgabebild; .png, .svg, .bmp (24 Bit), .gif oder .emf\n"
    "                     (Metadatei in der wahren Größe der Platine; --dpi gilt nicht)\n"
    "  --mono             nur .bmp: schwarz-weiß, ein Bit je Pixel\n"
    "  --board N          Platinennummer, 1 = erster Reiter (Vorgabe: die aktuelle Platine\n"
    "                     der Datei)\n"
    "  --dpi D            Auflösung in Punkten je Zoll, 10 .. 1200 (Vorgabe 300)\n"
    "  --photo 1|2        Fotoansicht der Seite 1, oder der Seite 2 (gespiegelt)\n"
    "  --lang de|en       Sprache der Meldungen";

bool EndsWith(const std::string &s, const std::string &suffix) {
  if (s.size() < suffix.size())
    return false;
  for (size_t i = 0; i < suffix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - suffix.size() + i])) != suffix[i])
      return false;
  return true;
}

// The generator states the picture's size as whole pixels at the resolution, which misses the
// board's size by up to a pixel (1.27 mm at 20 dpi); a vector picture gets the board's own size.
void SetSvgSizeInMm(QByteArray &svg, int32_t boardW, int32_t boardH) {
  const qsizetype start = svg.indexOf("<svg");
  if (start < 0)
    return;
  const qsizetype end = svg.indexOf('>', start);
  auto set = [&](const QByteArray &attr, int32_t v) {
    const qsizetype at = svg.indexOf(" " + attr + "=\"", start);
    if (at < 0 || at > end)
      return;
    const qsizetype from = at + attr.size() + 3;
    const qsizetype to = svg.indexOf('"', from);
    if (to < 0)
      return;
    svg.replace(from, to - from, QByteArray::fromStdString(JsonNumber(v / 100.0) + "mm"));
  };
  set("width", boardW);
  set("height", boardH);
}

// A fresh document whose one board holds the macro's objects, 2 mm from each edge of the board.
bool LoadMacroAsBoard(TDocument &doc, const std::string &path, int language) {
  TMacro macro;
  if (!CliLoadMacro(macro, path, language))
    return false;
  doc.Language = language;
  InitDocument(doc);
  constexpr int32_t margin = 200;
  TRect box{};
  for (const auto &o : macro.Objects)
    UniteOutlineBox(box, *o);
  for (auto &o : macro.Objects)
    MoveObjekt(*o, margin - box.Left, -margin - box.Bottom);
  doc.Cur.Width = box.Width() + 2 * margin;
  doc.Cur.Height = box.Height() + 2 * margin;
  *doc.CurObjects = std::move(macro.Objects);
  doc.FileName = path;
  return true;
}

// Draws the current board of the document into the picture's bytes (PNG or SVG). kExitOk, or the
// status to end the command with (the message printed).
int DrawPicture(TDocument &doc, bool svg, double dpi, int64_t photo, const TCliArgs &a,
                QByteArray &bytes) {
  TObjektList &list = *doc.CurObjects;
  for (auto &o : list)
    if (o->Typ == okText && o->Strokes.empty() && !o->Text.empty())
      GenerateTextStrokes(*o, o->Clearance);

  EnsureGuiApplication();
  const TBoardPaintSettings s = PaintSettingsOf(doc.Cur);
  const double sc = dpi / 2540.0;
  const int64_t w = std::max(1, rnd(s.BoardW * sc)), h = std::max(1, rnd(s.BoardH * sc));
  const int64_t mib = (w * h * 4 + (1 << 20) - 1) >> 20;
  const int64_t maxMib = svg ? INT64_MAX : PictureMemoryLimitMiB();
  if (mib > maxMib) {
    const std::string size = std::to_string(w) + " x " + std::to_string(h);
    const std::string need = std::to_string(mib), limit = std::to_string(maxMib);
    CliPrintError({"Das Bild wäre zu groß (" + size + " Pixel, " + need +
                       " MiB Speicher; höchstens " + limit +
                       " MiB); bitte eine kleinere Auflösung wählen.",
                   "The picture would be too large (" + size + " pixels, " + need +
                       " MiB of memory; at most " + limit + " MiB); choose a lower resolution."},
                  a.Language);
    return kExitUsage;
  }
  const TColorScheme colors = BuiltInScheme();
  // The picture is built in memory and written atomically.
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (svg) {
    QSvgGenerator gen;
    gen.setOutputDevice(&buffer);
    gen.setSize(QSize(int(w), int(h)));
    // The picture's own units are pixels at the resolution; its view box ends at the board's
    // edge rather than at the last whole pixel.
    gen.setViewBox(QRectF(0, 0, s.BoardW * sc, s.BoardH * sc));
    gen.setResolution(int(std::lround(dpi)));
    gen.setTitle(QStringLiteral("Platorix board"));
    QPainter p;
    if (!p.begin(&gen)) {
      CliPrintError({"Das Bild kann nicht erzeugt werden.", "Cannot create the picture."},
                    a.Language);
      return kExitFile;
    }
    TBoardPaintSettings ps = s;
    ps.Zoom = sc;
    ps.ScreenView = false;
    ps.Photoview = photo != 0;
    ps.PhotoSide = photo == 2 ? 2 : 1;
    ps.Mirrored = photo == 2;
    p.setClipRect(QRect(0, 0, int(w), int(h)));
    p.setWorldTransform(ps.Mirrored ? QTransform(-sc, 0, 0, -sc, s.BoardW * sc, 0)
                                    : QTransform(sc, 0, 0, -sc, 0, 0));
    TBoardPainter painter;
    painter.SetColors(colors);
    painter.Paint(p, list, ps, QRect(0, 0, int(w), int(h)));
    p.end();
    SetSvgSizeInMm(bytes, s.BoardW, s.BoardH);
  } else {
    QImage img = RenderBoardImage(list, s, colors, dpi, int(photo));
    if (img.isNull()) {
      CliPrintError({"Für das Bild ist nicht genug Speicher frei.",
                     "There is not enough memory for the picture."},
                    a.Language);
      return kExitFile;
    }
    const int dpm = int(std::lround(dpi / 0.0254));
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    const QByteArray png = EncodePng(img);
    if (png.isEmpty()) {
      CliPrintError({"Das Bild kann nicht erzeugt werden.", "Cannot encode the picture."},
                    a.Language);
      return kExitFile;
    }
    buffer.write(png);
  }
  buffer.close();
  return kExitOk;
}

int RunRender(const std::vector<std::string> &args) {
  TCliArgs a;
  if (!ParseCliArgs("render", args,
                    {{"o", true},
                     {"out", true},
                     {"board", true},
                     {"dpi", true},
                     {"photo", true},
                     {"mono", false}},
                    a, 1))
    return kExitUsage;
  const std::string out = CliOutputOption(a);
  if (out.empty())
    return CliUsageError(
        "render", {"-o OUT.png oder -o OUT.svg fehlt", "-o OUT.png or -o OUT.svg is required"},
        a.Language);
  const bool svg = EndsWith(out, ".svg");
  const TPictureFileKind kind = PictureFileKind(out);
  if (!svg && !EndsWith(out, ".png") && kind == pfNone)
    return CliUsageError("render",
                         {"die Ausgabe muss auf .png, .svg, .bmp, .gif oder .emf enden",
                          "the output must end in .png, .svg, .bmp, .gif or .emf"},
                         a.Language);
  if (a.Has("mono") && kind != pfBmp)
    return CliUsageError("render", {"--mono gilt nur für .bmp", "--mono applies to .bmp only"},
                         a.Language);
  double dpi = 300;
  if (!a.DoubleValue("render", "dpi", 10, 1200, dpi))
    return kExitUsage;
  int64_t photo = 0;
  if (!a.IntValue("render", "photo", 1, 2, photo))
    return kExitUsage;

  TDocument doc;
  QByteArray bytes;
  TCliWriteJob job{"render", out};
  if (IsMacroPath(a.Positional[0]))
    job.Load = [&] { return LoadMacroAsBoard(doc, a.Positional[0], a.Language); };
  job.Work = [&] {
    return kind != pfNone ? DrawPictureFile(doc, kind, dpi, int(photo), a.Has("mono"), a, bytes)
                          : DrawPicture(doc, svg, dpi, photo, a, bytes);
  };
  job.Write = [&] { WriteFileAtomic(out, bytes.toStdString()); };
  return CliRunWriting(a, doc, job);
}

TCliRegistration reg{{kDrawCommands[0].Name, kDrawCommands[0].Summary, kHelp, &RunRender,
                      kDrawCommands[0].SummaryDe, kHelpDe}};
} // namespace
