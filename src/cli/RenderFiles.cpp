#include "cli/RenderFiles.h"

#include <QGuiApplication>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>

#include "cli/CliCommands.h"
#include "cli/DrawApplication.h"
#include "model/Geometry.h"
#include "model/Rounding.h"
#include "model/StrokeFont.h"
#include "view/PictureFiles.h"
#include "view/PictureMemory.h"

namespace {
bool HasExtension(const std::string &s, const char *ext) {
  const std::string e(ext);
  if (s.size() < e.size())
    return false;
  for (size_t i = 0; i < e.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - e.size() + i])) != e[i])
      return false;
  return true;
}

} // namespace

TPictureFileKind PictureFileKind(const std::string &path) {
  if (HasExtension(path, ".bmp"))
    return pfBmp;
  if (HasExtension(path, ".gif"))
    return pfGif;
  if (HasExtension(path, ".emf"))
    return pfEmf;
  return pfNone;
}

int DrawPictureFile(TDocument &doc, TPictureFileKind kind, double dpi, int photo, bool mono,
                    const TCliArgs &a, QByteArray &bytes) {
  TObjektList &list = *doc.CurObjects;
  for (auto &o : list)
    if (o->Typ == okText && o->Strokes.empty() && !o->Text.empty())
      GenerateTextStrokes(*o, o->Clearance);
  EnsureGuiApplication();
  const TBoardPaintSettings s = PaintSettingsOf(doc.Cur);
  const TColorScheme colors = BuiltInScheme();
  if (kind == pfEmf) {
    const std::string emf = BoardEmf(list, s, colors, photo);
    bytes = QByteArray(emf.data(), qsizetype(emf.size()));
    return kExitOk;
  }
  const double sc = dpi / 2540.0;
  const int64_t w = std::max(1, rnd(s.BoardW * sc)), h = std::max(1, rnd(s.BoardH * sc));
  // The picture is painted in one piece, four bytes a pixel, before it is encoded: the same
  // memory limit as for PNG. A GIF states its size in 16 bits.
  const std::string size = std::to_string(w) + " x " + std::to_string(h);
  const int64_t mib = PictureMemoryMiB(w, h), maxMib = PictureMemoryLimitMiB();
  if (mib > maxMib) {
    const std::string need = std::to_string(mib), limit = std::to_string(maxMib);
    CliPrintError({"Das Bild wäre zu groß (" + size + " Pixel, " + need +
                       " MiB Speicher; höchstens " + limit +
                       " MiB); bitte eine kleinere Auflösung wählen.",
                   "The picture would be too large (" + size + " pixels, " + need +
                       " MiB of memory; at most " + limit + " MiB); choose a lower resolution."},
                  a.Language);
    return kExitUsage;
  }
  // The formats' own limits: a GIF states its size in 16 bits, a BMP its file size in 32.
  const int64_t bmpStride = mono ? (w + 31) / 32 * 4 : (w * 3 + 3) & ~int64_t(3);
  const bool gifTooLarge = kind == pfGif && std::max(w, h) > 65535;
  const bool bmpTooLarge = kind == pfBmp && 14 + 40 + 8 + bmpStride * h > int64_t(UINT32_MAX);
  if (gifTooLarge || bmpTooLarge) {
    const std::string most = gifTooLarge ? "65535 Pixel je Seite" : "4 GiB";
    const std::string mostEn = gifTooLarge ? "65535 pixels a side" : "4 GiB";
    const std::string format = gifTooLarge ? "GIF" : "BMP";
    CliPrintError({"Das Bild wäre zu groß (" + size + " Pixel; ein " + format +
                       "-Bild hat höchstens " + most + "); bitte eine kleinere Auflösung wählen.",
                   "The picture would be too large (" + size + " pixels; a " + format +
                       " picture has at most " + mostEn + "); choose a lower resolution."},
                  a.Language);
    return kExitUsage;
  }
  const QImage img = RenderBoardPicture(list, s, colors, dpi, mono, photo);
  if (img.isNull()) {
    CliPrintError({"Für das Bild ist nicht genug Speicher frei.",
                   "There is not enough memory for the picture."},
                  a.Language);
    return kExitFile;
  }
  try {
    const std::string out = kind == pfBmp ? EncodeBmp(img, mono, dpi) : EncodeGif(img);
    bytes = QByteArray(out.data(), qsizetype(out.size()));
  } catch (const TPlatorixError &e) {
    CliPrintError(e.Text, a.Language);
    return kExitFile;
  } catch (const std::bad_alloc &) {
    CliPrintError({"Für das Bild ist nicht genug Speicher frei.",
                   "There is not enough memory for the picture."},
                  a.Language);
    return kExitFile;
  }
  return kExitOk;
}
