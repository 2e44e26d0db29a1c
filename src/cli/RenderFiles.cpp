#include "cli/RenderFiles.h"

#include <QGuiApplication>
#include <algorithm>
#include <memory>

#include "cli/CliCommands.h"
#include "cli/DrawApplication.h"
#include "model/Geometry.h"
#include "model/Rounding.h"
#include "model/StrokeFont.h"
#include "view/PictureFiles.h"

namespace {
constexpr int64_t kMaxPixels = 150'000'000;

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
  if (w * h > kMaxPixels || (kind == pfGif && std::max(w, h) > 65535)) {
    CliPrintError({"Das Bild wäre zu groß (" + std::to_string(w) + " x " + std::to_string(h) +
                       " Pixel); bitte eine kleinere Auflösung wählen.",
                   "The picture would be too large (" + std::to_string(w) + " x " +
                       std::to_string(h) + " pixels); choose a lower resolution."},
                  a.Language);
    return kExitUsage;
  }
  const QImage img = RenderBoardPicture(list, s, colors, dpi, mono, photo);
  try {
    const std::string out = kind == pfBmp ? EncodeBmp(img, mono, dpi) : EncodeGif(img);
    bytes = QByteArray(out.data(), qsizetype(out.size()));
  } catch (const TPlatorixError &e) {
    CliPrintError(e.Text, a.Language);
    return kExitFile;
  }
  return kExitOk;
}
