#pragma once
// The bitmap and GIF export dialog: the resolution on a track bar with the board's size, the
// picture's size in pixels and the memory it takes, black and white or colour. Above 25,000 kB
// OK asks before it goes on. Made for each export.

#include <QDialog>
#include <cstdint>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;

// The picture a resolution gives for a board of width x height (1/100 mm).
struct TBitmapSize {
  int Width = 0, Height = 0; // pixels
  int64_t MemoryKb = 0;      // the estimate shown
};
TBitmapSize BitmapSizeFor(int32_t boardW, int32_t boardH, int dpi, bool colour);

class TExportDlg : public QDialog {
  Q_OBJECT
public:
  static constexpr int64_t kLargeBitmapKb = 25000;

  // gif: the GIF form (colour only, no memory line).
  TExportDlg(QWidget *parent, bool gif, int32_t boardW, int32_t boardH);

  QGroupBox *GroupBox1, *GroupBox2;
  QSlider *TrackBar;
  QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label7;
  QLabel *L_Original, *L_dpi, *L_Pixel, *L_Speicher;
  QRadioButton *RB_SW, *RB_Farbe;
  QPushButton *OKBtn, *CancelBtn;

  int Dpi() const;
  bool Colour() const;
  TBitmapSize Size() const;
  // Recomputes the labels from the track bar and the format.
  void UpdateValues();
  void accept() override;

private:
  bool Gif_;
  int32_t BoardW_, BoardH_;
};
