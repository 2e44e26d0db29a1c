#pragma once
// The painting passes of one board: board area (copper colour under the active side's ground
// plane), clearances and keep-out areas, scanned copy, grid, layers with pads on top, drill
// holes, rubberband connections; photoview with its own colours and layer order. Paints into
// any QPainter whose world transform maps board units to its device.

#include <QImage>
#include <QPainter>
#include <QRect>
#include <array>
#include <functional>

#include "model/Board.h"
#include "model/Objekt.h"
#include "view/ColorScheme.h"
#include "view/Drawers.h"
#include "view/ObjektIndex.h"
#include "view/ScannedCopy.h"

struct TBoardPaintSettings {
  int32_t BoardW = 16000;
  int32_t BoardH = 10000;
  int ActiveLayer = 3;
  std::array<bool, 4> Visible{true, true, true, true}; // layers 1..4
  bool GroundPlane1 = false;
  bool GroundPlane2 = false;
  double Zoom = 0.1;      // for widths given in pixels
  bool ScreenView = true; // the board area runs two pixels past the board on the view
  bool GridVisible = false;
  double Grid = 254.0;
  int GridSubdivision = 4;
  bool ShowConnections = true;
  bool Mirrored = false; // the painter's mapping shows the board left-right mirrored
  // Photoview.
  bool Photoview = false;
  int PhotoSide = 1;
  bool PhotoSilk = true;
  bool PhotoXRay = true;
  const TScannedCopy *Copy1 = nullptr;
  const TScannedCopy *Copy2 = nullptr;
  // An area still under construction: drawn as its outline until it is closed.
  const TObjekt *UnfinishedZone = nullptr;

  bool LayerVisible(int layer) const {
    return layer >= 1 && layer <= 4 ? Visible[size_t(layer - 1)] : true;
  }
  bool GroundPlaneOn(int layer) const { return IsSide2(layer) ? GroundPlane2 : GroundPlane1; }
};

// The settings a board's header gives its painting: size, active layer, visible layers, ground
// planes and snap grid. Zoom, grid lines, photoview and scanned copies stay at their defaults
// for the caller (a view, a picture writer) to set.
TBoardPaintSettings PaintSettingsOf(const TBoardSettings &board);

class TBoardPainter {
public:
  TColorScheme Colors = BuiltInScheme();
  THatches Hatches;
  TObjektIndex Index;
  // The autoroute mode: a connection whose two pads are selected (the one a click would route)
  // is drawn in fuchsia.
  bool HighlightSelectedConnections = false;

  TBoardPainter() { Hatches.Build(Colors); }
  void SetColors(const TColorScheme &s) {
    Colors = s;
    Hatches.Build(Colors);
  }

  // One repaint of the device rectangle `area` (all passes). The painter's world transform is
  // the board mapping; the caller clips.
  void Paint(QPainter &p, const TObjektList &list, const TBoardPaintSettings &s, const QRect &area);
  // The same into an image region, split over several threads for large areas.
  void PaintImage(QImage &img, const QTransform &mapping, const TObjektList &list,
                  const TBoardPaintSettings &s, const QRect &area);
  // Layer and hole passes only (the clipboard picture); with selectionOnly only marked objects.
  void PaintLayers(QPainter &p, const TObjektList &list, const TBoardPaintSettings &s,
                   const TRect &clip, bool selectionOnly);

  // Device rectangle -> board rectangle under the painter's mapping, one pixel larger.
  static TRect BoardClip(const QTransform &mapping, const QRect &area);

private:
  void PaintArea(QPainter &p, const TObjektList &list, const TBoardPaintSettings &s,
                 const TRect &clip, const std::vector<uint32_t> &candidates,
                 TSpanFill *fast = nullptr);
  TDrawContext Context(QPainter &p, const TBoardPaintSettings &s) const;
  void PrepareCopies(const TBoardPaintSettings &s) const;
  void PaintLayerPass(QPainter &p, TDrawContext &ctx, const TObjektList &list,
                      const TBoardPaintSettings &s, const std::vector<uint32_t> &cand,
                      bool selectionOnly);
  void PaintGrid(QPainter &p, const TBoardPaintSettings &s, const TRect &clip);
  // Rows b * bandRows .. of the area (the last band may be lower).
  static QRect BandRect(const QRect &area, int bandRows, int b);
  void PaintConnections(QPainter &p, const TObjektList &list, const TRect &clip);
  std::vector<uint32_t> Candidates_;
  std::vector<TRect> BandClips_;                      // board rectangle of each band
  std::vector<std::vector<uint32_t>> BandCandidates_; // objects of each band, in list order
};

// Layer order of the normal view: copper before silkscreen, the active side on top.
std::array<int, 4> LayerOrder(int activeLayer);
// Photoview order for the shown side with its options (2 to 4 layers).
std::vector<int> PhotoLayerOrder(int side, bool silk, bool xray);

// The macro preview: all objects, layers 3,1,4,2 (or 1,3,2,4 with the side changed), holes.
void PaintMacroPreview(QPainter &p, const TObjektList &list, const TColorScheme &colors,
                       const THatches &hatches, int activeLayer, bool sideChanged);

// A whole board as an image at a resolution: W x H pixels at dpi, the board's top-left corner at
// the image's top-left pixel. photoSide 0 for the normal view.
QImage RenderBoardImage(const TObjektList &list, const TBoardPaintSettings &s,
                        const TColorScheme &colors, double dpi, int photoSide);
