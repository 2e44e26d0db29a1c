#pragma once
// Object drawers: every object kind painted on a QPainter whose world transform maps board
// units (1/100 mm, y up) to device pixels — the view, an image, a printer page, an SVG picture,
// the macro preview. Three entry points choose colours: DrawObject (layer or selection colour),
// DrawClearance (the object grown by its clearance, in the clearance colour, to cut the ground
// plane) and DrawObjectMono (one colour, optionally grown by the solder-mask margins).
//
// The drawers never change the objects they paint, so several threads may paint the same list
// into different images at once.

#include <QColor>
#include <QPainter>
#include <QPointF>

#include "model/Objekt.h"
#include "view/ColorScheme.h"
#include "view/SpanFill.h"

struct TDrawContext {
  QPainter *P = nullptr;
  TColorScheme Colors = BuiltInScheme(); // photoview replaces slots for its layer pass
  const THatches *Hatches = nullptr;
  bool Photoview = false;
  bool NegativePrint = false;
  QColor NegativeColor = Qt::white;
  // A rubber figure is being drawn (the painter inverts): no hatches, no stripe, hole outline.
  bool NotXor = false;
  // Photoview of side 2: legacy texts keep reading left to right.
  bool Mirrored = false;
  int32_t PadMaskMargin = 30;
  int32_t SmdMaskMargin = 10;
  // Device position the 8x8 patterns are anchored to (the board's top-left pixel), so they
  // stay put under partial repaints and scroll with the board.
  QPointF PatternOrigin{0, 0};
  // Set when painting into a plain image without rotation: simple solid figures are filled
  // directly (same pixels as the painter's aliased fill, much faster).
  TSpanFill *Fast = nullptr;
  // An area under construction: its outline only.
  const TObjekt *UnfinishedZone = nullptr;

  // Pixels per board unit of the painter's current mapping.
  double PixelScale() const;
  QBrush PatternBrush(const QImage &pattern) const;
};

// State of one draw call (the object's draw layer, one-colour flag and colour, kept off the
// object so that drawing never changes it).
struct TDrawState {
  int ActiveLayer = 1;
  bool Mono = false;
  bool Selected = false; // the object's selection as the drawers see it
  QColor Color;          // pen and brush colour chosen by the entry point
};

void DrawObject(const TObjekt &o, TDrawContext &ctx, int activeLayer);
void DrawClearance(const TObjekt &o, TDrawContext &ctx, int activeLayer);
// One colour; pads and SMD pads grown by the mask margins when `mask` is set. No handles.
void DrawObjectMono(const TObjekt &o, TDrawContext &ctx, const QColor &color, bool mask);
// Moved drawing (the move outline of a rubber figure); handles only at offset (0, 0).
void DrawObjectMoved(const TObjekt &o, TDrawContext &ctx, int activeLayer, int32_t dx, int32_t dy);
void DrawHandles(const TObjekt &o, TDrawContext &ctx);

// Layer or selection colour of an object for the active layer.
QColor ObjectColor(const TObjekt &o, const TColorScheme &s, int activeLayer);
// Colour of an autorouted track's centre stripe for the track colour.
QColor StripeColor(const QColor &c);
// Width of the stripe in board units for a track width at a pixel scale; 0 when none.
int32_t StripeWidth(int32_t width, double pixelScale);

// Windows-1252 bytes -> text, character by character through the code page table.
QString Cp1252ToQString(const std::string &bytes);
