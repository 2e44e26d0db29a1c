#pragma once
// TPrint_Dlg: what to print and how, the preview of the sheet, and the print job itself. Made
// once with the main window; its settings (layers, options, scale, offsets, copies, colours,
// calibration) stay while the program runs.

#include <QDialog>
#include <QImage>
#include <array>
#include <functional>
#include <memory>

#include "view/Printout.h"
#include "view/ScannedCopy.h"

class QCheckBox;
class QLabel;
class QPrinter;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QToolButton;
class TLayoutPreview;
class TKachel_Dlg;
class TKorrekturDlg;
struct TPaperGeometry;

class TPrint_Dlg : public QDialog {
  Q_OBJECT
public:
  explicit TPrint_Dlg(QWidget *parent);
  ~TPrint_Dlg() override;

  // The board to print: object list, size, ground planes and scanned copies (copied).
  void SetBoard(const TObjektList &objects, int32_t w, int32_t h, bool plane1, bool plane2,
                const TScannedCopy &copy1, const TScannedCopy &copy2);
  // A printer is available: a real one, or printing to a PDF file.
  bool PrinterAvailable() const;
  QString PrinterName() const;
  QPrinter &Printer() { return *Printer_; }
  // The sheet of the current printer in mm.
  TPaperGeometry PaperGeometry() const;

  // Reads the controls into the settings (layers, options, scaling) and redraws the preview.
  void OptionsChanged();
  void LayoutPreview();
  void Centre();          // B_Zentrieren
  void CopyToClipboard(); // B_Clipboard
  void ShowOptions();     // B_Options
  void ShowTiles();       // KachelBtn
  void ShowCalibration(); // KorrekturBtn
  void Setup();           // SetupBtn: Qt's printer dialog
  void ClickSwatch(int swatch);
  void ScrollScale(int position);
  // Prints the page on the current printer; a PDF printer asks for the file first. False when
  // nothing was printed (cancelled, or the printer refused).
  bool PrintPage();

  TPrintSettings Settings;
  TPrintBoard Board;

  QCheckBox *CB_K1 = nullptr, *CB_B1 = nullptr, *CB_K2 = nullptr, *CB_B2 = nullptr;
  QCheckBox *CB_Loetstop1 = nullptr, *CB_Loetstop2 = nullptr;
  QCheckBox *CB_Bohrplan1 = nullptr, *CB_Bohrplan2 = nullptr;
  QCheckBox *Spiegeln = nullptr, *Passkreuze = nullptr, *Rahmen = nullptr, *CB_Vorlage = nullptr,
            *CB_Negativ = nullptr;
  QRadioButton *S_1zu1 = nullptr, *S_Frei = nullptr;
  QScrollBar *S_Wert = nullptr;
  QLabel *L_Scale = nullptr;
  std::array<QToolButton *, psCount> Swatches{}; // P_K1, P_B1, P_K2, P_B2, P_Loetstop1/2, ...
  QPushButton *B_Options = nullptr, *B_Zentrieren = nullptr, *B_Clipboard = nullptr,
              *KachelBtn = nullptr, *KorrekturBtn = nullptr, *SetupBtn = nullptr, *OKBtn = nullptr,
              *CancelBtn = nullptr, *SB_Help = nullptr;
  TLayoutPreview *Preview = nullptr;
  TKachel_Dlg *Kachel = nullptr;
  TKorrekturDlg *Korrektur = nullptr;

  // Hooks (tests replace them): the colour picker and the help of the main window.
  std::function<bool(QColor &)> PickColor;
  std::function<void(int)> Help;

protected:
  void showEvent(QShowEvent *event) override;

private:
  void ShowSwatch(int swatch);
  void ReadScaling();

  std::unique_ptr<QPrinter> Printer_;
  TObjektList NoObjects;
  std::array<TScannedCopy, 2> Copies;
  int ScalePosition = 10;
};
