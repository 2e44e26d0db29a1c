// Fuzz target of everything a read layout is turned into: the Gerber file of every layer (plain,
// mirrored, with punched holes and with inverted masks), the drill file in both units, a picture
// of the board at a low resolution (normal view and the photoview of both sides) and the net of
// the first pad. Any bytes are either refused by the reader, or every output is made or refused
// with TPlatorixError; a crash, a sanitizer report or another exception is a finding.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include <QGuiApplication>

#include "files/LayoutFile.h"
#include "model/StrokeFont.h"
#include "output/Drill.h"
#include "output/GerberExport.h"
#include "routing/Connectivity.h"
#include "view/BoardPainter.h"
#include "view/ColorScheme.h"

namespace {
// Painting text needs a GUI application object; the offscreen platform needs no display.
void EnsureApplication() {
  if (QGuiApplication::instance())
    return;
  static int argc = 3;
  static char name[] = "fuzz_outputs";
  static char platformOption[] = "-platform";
  static char platform[] = "offscreen";
  static char *argv[] = {name, platformOption, platform, nullptr};
  static std::unique_ptr<QGuiApplication> app = std::make_unique<QGuiApplication>(argc, argv);
}

void Gerbers(const TDocument &doc) {
  const TGerberBoard board = GerberBoardOf(doc.Cur, *doc.CurObjects);
  for (int layer = glK1; layer <= glLStop2; ++layer)
    for (int variant = 0; variant < 2; ++variant) {
      TGerberOptions o = GerberDefaults(TGerberLayer(layer));
      if (variant) {
        o.Spiegeln = !o.Spiegeln;
        o.BohrungenFrei = true;
        o.Koernen = layer == glK2;
        o.Invertieren = true;
      }
      try {
        PlotteGerberfile(board, o);
      } catch (const TPlatorixError &) {
        // refused with a message: the object cannot be written
      }
    }
}

void Drills(const TDocument &doc) {
  for (int inch = 0; inch < 2; ++inch) {
    TDrillOptions o;
    ApplyDrillUnit(o, inch != 0);
    o.VonSeite2 = inch != 0;
    o.NullenEntfernen = inch == 0;
    try {
      DrillFile(doc.Cur, *doc.CurObjects, o);
    } catch (const TPlatorixError &) {
    }
  }
}

void Pictures(TDocument &doc) {
  EnsureApplication();
  TObjektList &list = *doc.CurObjects;
  for (auto &o : list)
    if (o->Typ == okText && o->Strokes.empty() && !o->Text.empty())
      GenerateTextStrokes(*o, o->Clearance);
  const TBoardPaintSettings s = PaintSettingsOf(doc.Cur);
  const TColorScheme colors = BuiltInScheme();
  for (int photo = 0; photo <= 2; ++photo)
    RenderBoardImage(list, s, colors, 10, photo);
}

void Net(TDocument &doc) {
  const TObjektList &list = *doc.CurObjects;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i]->IsPadLike()) {
      NetOf(doc, i);
      MarkConnected(doc, i);
      return;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string bytes(reinterpret_cast<const char *>(data), size);
  TDocument doc;
  InitDocument(doc);
  try {
    ReadLayoutBytes(doc, bytes, "fuzz.lay");
  } catch (const TPlatorixError &) {
    return 0;
  }
  if (!doc.CurObjects)
    return 0;
  Gerbers(doc);
  Drills(doc);
  Net(doc);
  Pictures(doc);
  return 0;
}
