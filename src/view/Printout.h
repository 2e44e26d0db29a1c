#pragma once
// The printout of a board: the layers, solder masks and drill plans of both copper sides on one
// sheet, with mirroring, inversion, alignment targets, outline, scanned copies, several copies
// side by side and the printer calibration. One drawing routine paints the dialog's preview, the
// printer page, the PDF page and the clipboard bitmap; only the mapping differs.
//
// Board units (1/100 mm, y up) map onto the device through TPrintMapping: one board unit is
// Sx device pixels wide (negative when mirrored) and Sy high, and the window origin of the
// current copy lies at the device point Device.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <array>
#include <cstdint>
#include <vector>

#include "model/Objekt.h"

struct TScannedCopy;

// Colour swatches of the print dialog, in this order.
enum TPrintSwatch {
  psK1,
  psB1,
  psK2,
  psB2,
  psLoetstop1,
  psLoetstop2,
  psBohrplan1,
  psBohrplan2,
  psCount
};

// What is printed and how: the print dialog's settings, kept while the program runs.
struct TPrintSettings {
  bool K1 = true, B1 = true, K2 = true, B2 = true;
  bool Loetstop1 = false, Loetstop2 = false;
  bool Bohrplan1 = false, Bohrplan2 = false;
  bool Spiegeln = false;   // mirror
  bool Passkreuze = false; // alignment targets at the board corners
  bool Rahmen = true;      // board outline
  bool Vorlage = false;    // scanned copies
  bool Negativ = false;    // invert
  bool Frei = false;       // free scaling instead of 1:1
  double ScaleDivisor = 1.0;
  int32_t PrintOffsetX = -100; // board point at the printable area's top-left corner
  int32_t PrintOffsetY = 100;
  int32_t TilesX = 1, TilesY = 1;
  int32_t TileGap = 0; // 1/100 mm
  int32_t DrillTextHeight = 100;
  bool MaskPads = true, MaskSmdPads = true;
  int32_t PadMaskOffset = 30, SmdMaskOffset = 10;
  double CorrX = 1.0, CorrY = 1.0;
  std::array<QColor, psCount> Colors{Qt::black, Qt::red,   Qt::black, Qt::red,
                                     Qt::black, Qt::black, Qt::black, Qt::black};

  // s of the mapping: 1 at 1:1, else the divisor (one board unit prints 0.01 mm / s).
  double Scale() const { return Frei ? ScaleDivisor : 1.0; }
  // Opening a layout file puts the board's corner 1 mm right of and below the printable corner.
  void ResetOffsets() {
    PrintOffsetX = -100;
    PrintOffsetY = 100;
  }
};

// The board as printed: its object list, size, ground-plane switches and scanned copies.
struct TPrintBoard {
  const TObjektList *Objects = nullptr;
  int32_t W = 16000, H = 10000;
  bool GroundPlane1 = false, GroundPlane2 = false;
  const TScannedCopy *Copy1 = nullptr, *Copy2 = nullptr;
};

struct TPrintMapping {
  double Sx = 1, Sy = 1; // device pixels per board unit; Sx < 0 when mirrored
  double X0 = 0, Y0 = 0; // window origin of the first copy, board units
  QPointF Device{0, 0};  // where the window origin lies on the device
};

// Colour of the first ticked entry among K1, K2, solder mask 1 and 2, drill plan 1 and 2; black
// when none is ticked.
QColor PrintColour(const TPrintSettings &s);
// Width and height of the block of copies, board units.
int32_t BlockWidth(const TPrintSettings &s, const TPrintBoard &b);
int32_t BlockHeight(const TPrintSettings &s, const TPrintBoard &b);
// Window origin of the first copy for the preview and the printer: the print offsets, and when
// mirroring the x measured from the block's right edge.
QPointF TargetOrigin(const TPrintSettings &s, const TPrintBoard &b);

// The printer page at its resolution; the printable area's top-left corner at `printable`
// (device pixels). Exact true scale: 0.01 mm x CorrX / s across, 0.01 mm x CorrY / s down.
TPrintMapping PrinterMapping(const TPrintSettings &s, const TPrintBoard &b, double dpiX,
                             double dpiY, QPointF printable = {0, 0});
// The preview: the printable area (width and height in mm) drawn into `box` at the print scale.
TPrintMapping PreviewMapping(const TPrintSettings &s, const TPrintBoard &b, const QRectF &box,
                             QSizeF printableMm);
// Size of the clipboard bitmap: the board at 300 dpi.
QSize ClipboardSize(const TPrintBoard &b);
TPrintMapping ClipboardMapping(const TPrintSettings &s, const TPrintBoard &b);
// The clipboard bitmap: white, with the printout of the board at 300 dpi.
QImage ClipboardBitmap(const TPrintSettings &s, const TPrintBoard &b);

// Paints every copy of the board with the painter's transform as the device's base.
void DrawPrintout(QPainter &p, const TPrintSettings &s, const TPrintBoard &b,
                  const TPrintMapping &m);

// The same into a region of a 32-bit image (device pixels), split over several threads; the
// image's own content elsewhere stays. `bounds` (from PrintBounds of the board's list) spares
// measuring every object again when the same list is drawn once more.
void DrawPrintoutImage(QImage &img, const TPrintSettings &s, const TPrintBoard &b,
                       const TPrintMapping &m, QRect area,
                       const std::vector<TRect> *bounds = nullptr);
// Normalised bounds of every object, clearance included, in list order.
std::vector<TRect> PrintBounds(const TObjektList &objects);

// Centres the block of copies on a printable area of the size in mm.
void CentrePrintout(TPrintSettings &s, const TPrintBoard &b, QSizeF printableMm);
// Moves the scroll bar of free scaling to a position (1 = 10 %, 10 = 100 %): the divisor
// becomes 10 / position and the offsets follow, so the board keeps its place on the sheet.
void SetFreeScalePosition(TPrintSettings &s, int position);
// The drill-plan label of a drill diameter in mm (up to 8 significant digits, the locale's
// decimal separator, at most 10 characters).
QString DrillLabel(double mm);
