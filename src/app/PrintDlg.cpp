#include "app/PrintDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/MsgBox.h"
#include "app/PrintOptionsDlg.h"
#include "app/PrintPreview.h"
#include "app/Texts.h"
#include "files/ConfigPaths.h"
#include "view/ColorScheme.h"

namespace {
QCheckBox *Check(const char *name, const QString &caption, bool on) {
  auto *c = new QCheckBox(caption);
  c->setObjectName(name);
  c->setChecked(on);
  return c;
}

QPushButton *Button(const char *name, const QString &caption) {
  auto *b = new QPushButton(caption);
  b->setObjectName(name);
  return b;
}

std::string ColorsFile() { return ConfigFile("COLORS.DAT"); }

// The print dialog's text for printing into a PDF file, when no printer is installed or the
// user chose the file.
QString PdfPrinterName() { return Tx("PDF-Datei", "PDF file"); }
} // namespace

TPrint_Dlg::TPrint_Dlg(QWidget *parent) : QDialog(parent) {
  setObjectName("Print_Dlg");
  setProperty(Dialogs::kHelpContext, 30000);
  Printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  Printer_->setFullPage(true);
  // Without an installed printer the job goes into a PDF file, which counts as a printer.
  if (QPrinterInfo::availablePrinters().isEmpty() || Printer_->printerName().isEmpty())
    Printer_->setOutputFormat(QPrinter::PdfFormat);
  Board.Objects = &NoObjects;

  auto *layers = new QGroupBox(QStringLiteral("Layer"));
  layers->setObjectName("GroupBox1");
  auto *lg = new QGridLayout(layers);
  CB_K1 = Check("CB_K1", Tx("K1", "C1"), true);
  CB_B1 = Check("CB_B1", Tx("B1", "S1"), true);
  CB_K2 = Check("CB_K2", Tx("K2", "C2"), true);
  CB_B2 = Check("CB_B2", Tx("B2", "S2"), true);
  auto *special = new QGroupBox(Tx("Sonderlayer", "Special layer"));
  special->setObjectName("GroupBox4");
  auto *sg = new QGridLayout(special);
  CB_Loetstop1 = Check("CB_Loetstop1", Tx("Lötstop 1", "Soldermsk1"), false);
  CB_Loetstop2 = Check("CB_Loetstop2", Tx("Lötstop 2", "Soldermsk2"), false);
  CB_Bohrplan1 = Check("CB_Bohrplan1", Tx("Bohrplan 1", "Drillings 1"), false);
  CB_Bohrplan2 = Check("CB_Bohrplan2", Tx("Bohrplan 2", "Drillings 2"), false);
  const char *swatchNames[psCount] = {"P_K1",        "P_B1",        "P_K2",        "P_B2",
                                      "P_Loetstop1", "P_Loetstop2", "P_Bohrplan1", "P_Bohrplan2"};
  QCheckBox *boxes[psCount] = {CB_K1,        CB_B1,        CB_K2,        CB_B2,
                               CB_Loetstop1, CB_Loetstop2, CB_Bohrplan1, CB_Bohrplan2};
  for (int i = 0; i < psCount; ++i) {
    auto *sw = new QToolButton;
    sw->setObjectName(swatchNames[i]);
    sw->setFixedSize(18, 18);
    Swatches[size_t(i)] = sw;
    connect(sw, &QToolButton::clicked, this, [this, i] { ClickSwatch(i); });
    QGridLayout *g = i < 4 ? lg : sg;
    const int row = i < 4 ? i : i - 4;
    g->addWidget(boxes[i], row, 0);
    g->addWidget(sw, row, 1);
    connect(boxes[i], &QCheckBox::toggled, this, &TPrint_Dlg::OptionsChanged);
    ShowSwatch(i);
  }
  B_Options = Button("B_Options", Tx("Einstellungen...", "Options..."));
  sg->addWidget(B_Options, 4, 0, 1, 2);

  auto *options = new QGroupBox(Tx("Optionen", "Options"));
  options->setObjectName("GroupBox2");
  auto *og = new QVBoxLayout(options);
  Spiegeln = Check("Spiegeln", Tx("Spiegeln", "Mirror"), false);
  Passkreuze = Check("Passkreuze", Tx("Passkreuze", "Targets"), false);
  Rahmen = Check("Rahmen", Tx("&Platinenumriss", "Board outline"), true);
  CB_Vorlage = Check("CB_Vorlage", Tx("Vorlage", "Scanned copy"), false);
  CB_Negativ = Check("CB_Negativ", Tx("Negativ", "Invert"), false);
  for (QCheckBox *c : {Spiegeln, Passkreuze, Rahmen, CB_Vorlage, CB_Negativ}) {
    og->addWidget(c);
    connect(c, &QCheckBox::toggled, this, &TPrint_Dlg::OptionsChanged);
  }

  auto *scaling = new QGroupBox(Tx("Skalierung", "Scaling"));
  scaling->setObjectName("GroupBox3");
  auto *cg = new QGridLayout(scaling);
  S_1zu1 = new QRadioButton(QStringLiteral("1:1"));
  S_1zu1->setObjectName("S_1zu1");
  S_1zu1->setChecked(true);
  S_Frei = new QRadioButton(Tx("&frei", "Scale:"));
  S_Frei->setObjectName("S_Frei");
  S_Wert = new QScrollBar(Qt::Horizontal);
  S_Wert->setObjectName("S_Wert");
  S_Wert->setRange(1, 100);
  S_Wert->setValue(10);
  S_Wert->setMinimumWidth(120);
  L_Scale = new QLabel(QStringLiteral("100%"));
  L_Scale->setObjectName("L_Scale");
  cg->addWidget(S_1zu1, 0, 0, 1, 2);
  cg->addWidget(S_Frei, 1, 0);
  cg->addWidget(L_Scale, 1, 1);
  cg->addWidget(S_Wert, 2, 0, 1, 2);
  connect(S_1zu1, &QRadioButton::toggled, this, &TPrint_Dlg::OptionsChanged);
  connect(S_Wert, &QScrollBar::valueChanged, this, &TPrint_Dlg::ScrollScale);

  B_Zentrieren = Button("B_Zentrieren", Tx("Zentrieren", "Centre"));
  B_Clipboard = Button("B_Clipboard", Tx("Zwischenablage", "Clipboard"));
  KachelBtn = Button("KachelBtn", Tx("&Kacheln...", "&Tile..."));
  KorrekturBtn = Button("KorrekturBtn", Tx("&Kalibrieren...", "&Calibrate..."));
  SetupBtn = Button("SetupBtn", QStringLiteral("&Setup..."));
  OKBtn = Button("OKBtn", Tx("&Drucken", "&Print"));
  OKBtn->setDefault(true);
  CancelBtn = Button("CancelBtn", Tx("&Schließen", "&Cancel"));
  SB_Help = Button("SB_Help", QStringLiteral("?"));
  connect(B_Options, &QPushButton::clicked, this, &TPrint_Dlg::ShowOptions);
  connect(B_Zentrieren, &QPushButton::clicked, this, &TPrint_Dlg::Centre);
  connect(B_Clipboard, &QPushButton::clicked, this, &TPrint_Dlg::CopyToClipboard);
  connect(KachelBtn, &QPushButton::clicked, this, &TPrint_Dlg::ShowTiles);
  connect(KorrekturBtn, &QPushButton::clicked, this, &TPrint_Dlg::ShowCalibration);
  connect(SetupBtn, &QPushButton::clicked, this, &TPrint_Dlg::Setup);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(SB_Help, &QPushButton::clicked, this, [this] {
    if (Help)
      Help(30000);
  });

  auto *controls = new QVBoxLayout;
  controls->addWidget(layers);
  controls->addWidget(special);
  controls->addWidget(options);
  controls->addWidget(scaling);
  for (QPushButton *b : {B_Zentrieren, B_Clipboard, KachelBtn, KorrekturBtn, SetupBtn})
    controls->addWidget(b);
  controls->addStretch(1);
  auto *last = new QHBoxLayout;
  last->addWidget(OKBtn);
  last->addWidget(CancelBtn);
  last->addWidget(SB_Help);
  SB_Help->setFixedWidth(28);
  controls->addLayout(last);

  Preview = new TLayoutPreview(Settings, Board, this);
  auto *main = new QHBoxLayout(this);
  main->addLayout(controls);
  main->addWidget(Preview, 1);
  Kachel = new TKachel_Dlg(this);
  Korrektur = new TKorrekturDlg(this);

  PickColor = [this](QColor &c) {
    const QColor picked = QColorDialog::getColor(c, this);
    if (!picked.isValid())
      return false;
    c = picked;
    return true;
  };
  setWindowTitle(PrinterName());
  resize(1000, 700);
  ReadScaling();
  Preview->SetPaper(PaperGeometry());
}

TPrint_Dlg::~TPrint_Dlg() = default;

void TPrint_Dlg::SetBoard(const TObjektList &objects, int32_t w, int32_t h, bool plane1,
                          bool plane2, const TScannedCopy &copy1, const TScannedCopy &copy2) {
  Board.Objects = &objects;
  Board.W = w;
  Board.H = h;
  Board.GroundPlane1 = plane1;
  Board.GroundPlane2 = plane2;
  Copies[0].Image = copy1.Image;
  Copies[0].Dpi = copy1.Dpi;
  Copies[0].OffsetX = copy1.OffsetX;
  Copies[0].OffsetY = copy1.OffsetY;
  Copies[1].Image = copy2.Image;
  Copies[1].Dpi = copy2.Dpi;
  Copies[1].OffsetX = copy2.OffsetX;
  Copies[1].OffsetY = copy2.OffsetY;
  Board.Copy1 = Copies[0].Image.isNull() ? nullptr : &Copies[0];
  Board.Copy2 = Copies[1].Image.isNull() ? nullptr : &Copies[1];
  Preview->BoardChanged();
  setWindowTitle(PrinterName());
  LayoutPreview();
}

QString TPrint_Dlg::PrinterName() const {
  if (Printer_->outputFormat() == QPrinter::PdfFormat)
    return PdfPrinterName();
  return Printer_->printerName();
}

bool TPrint_Dlg::PrinterAvailable() const { return PrinterName().size() >= 5; }

TPaperGeometry TPrint_Dlg::PaperGeometry() const {
  const QPageLayout layout = Printer_->pageLayout();
  TPaperGeometry g;
  const QRectF full = layout.fullRect(QPageLayout::Millimeter);
  g.Paper = full.size();
  // The printer cannot print into its minimum margins even with the full page.
  const QMarginsF m = layout.minimumMargins();
  const double f = layout.units() == QPageLayout::Millimeter ? 1.0
                   : layout.units() == QPageLayout::Point    ? 25.4 / 72.0
                                                             : 1.0;
  g.Printable = QRectF(m.left() * f, m.top() * f, full.width() - (m.left() + m.right()) * f,
                       full.height() - (m.top() + m.bottom()) * f);
  return g;
}

void TPrint_Dlg::ReadScaling() {
  const bool free = S_Frei->isChecked();
  S_Wert->setEnabled(free);
  L_Scale->setEnabled(free);
  Settings.Frei = free;
  Settings.ScaleDivisor = free ? 10.0 / std::max(1, S_Wert->value()) : 1.0;
}

void TPrint_Dlg::OptionsChanged() {
  TPrintSettings &s = Settings;
  s.K1 = CB_K1->isChecked();
  s.B1 = CB_B1->isChecked();
  s.K2 = CB_K2->isChecked();
  s.B2 = CB_B2->isChecked();
  s.Loetstop1 = CB_Loetstop1->isChecked();
  s.Loetstop2 = CB_Loetstop2->isChecked();
  s.Bohrplan1 = CB_Bohrplan1->isChecked();
  s.Bohrplan2 = CB_Bohrplan2->isChecked();
  s.Spiegeln = Spiegeln->isChecked();
  s.Passkreuze = Passkreuze->isChecked();
  s.Rahmen = Rahmen->isChecked();
  s.Vorlage = CB_Vorlage->isChecked();
  s.Negativ = CB_Negativ->isChecked();
  ReadScaling();
  LayoutPreview();
}

void TPrint_Dlg::ScrollScale(int position) {
  // The free scale always follows the bar; the offsets keep the board's place on the sheet.
  SetFreeScalePosition(Settings, position);
  L_Scale->setText(QString::number(position * 10) + QStringLiteral("%"));
  if (!S_Frei->isChecked())
    Settings.ScaleDivisor = 1.0;
  LayoutPreview();
}

void TPrint_Dlg::LayoutPreview() { Preview->SetPaper(PaperGeometry()); }

void TPrint_Dlg::Centre() {
  CentrePrintout(Settings, Board, PaperGeometry().Printable.size());
  LayoutPreview();
}

void TPrint_Dlg::CopyToClipboard() {
  QApplication::clipboard()->setImage(ClipboardBitmap(Settings, Board));
  ShowMessage(this, QMessageBox::Information, Msg::Title(),
              Tx("Die Bitmap der Druckvorschau wurde in die Zwischenablage kopiert.",
                 "The bitmap of the preview has been copied to the clipboard."));
}

void TPrint_Dlg::ShowOptions() {
  TPrintOptionsDlg d(Settings, this);
  if (ExecDialog(d) != QDialog::Accepted)
    return;
  d.Store(Settings);
  LayoutPreview();
}

void TPrint_Dlg::ShowTiles() {
  Kachel->Load(Settings);
  if (ExecDialog(*Kachel) != QDialog::Accepted)
    return;
  Kachel->Store(Settings);
  LayoutPreview();
}

void TPrint_Dlg::ShowCalibration() {
  Korrektur->Load(Settings.CorrX, Settings.CorrY);
  if (ExecDialog(*Korrektur) != QDialog::Accepted)
    return;
  Korrektur->Factors(Settings.CorrX, Settings.CorrY);
}

void TPrint_Dlg::Setup() {
  QPrintDialog d(Printer_.get(), this);
  d.setWindowTitle(Tx("Druckereinrichtung", "Printer Setup"));
  ExecDialog(d);
  Printer_->setFullPage(true);
  setWindowTitle(PrinterName());
  LayoutPreview();
}

void TPrint_Dlg::ShowSwatch(int swatch) {
  const QColor c = Settings.Colors[size_t(swatch)];
  Swatches[size_t(swatch)]->setProperty("color", c);
  Swatches[size_t(swatch)]->setStyleSheet(
      QStringLiteral("background-color: %1; border: 1px solid gray;").arg(c.name()));
}

void TPrint_Dlg::ClickSwatch(int swatch) {
  if (const auto custom = ReadCustomColors(ColorsFile()))
    for (int i = 0; i < 16; ++i)
      if ((*custom)[size_t(i)] >= 0)
        QColorDialog::setCustomColor(i, WinColor(uint32_t((*custom)[size_t(i)])));
  QColor c = Settings.Colors[size_t(swatch)];
  if (!PickColor(c))
    return;
  Settings.Colors[size_t(swatch)] = c;
  ShowSwatch(swatch);
  LayoutPreview();
  TCustomColors custom;
  for (int i = 0; i < 16; ++i) {
    const QColor cc = QColorDialog::customColor(i);
    custom[size_t(i)] = cc.isValid() ? int64_t(ToWinColor(cc)) : -1;
  }
  WriteCustomColors(ColorsFile(), custom);
}

bool TPrint_Dlg::PrintPage() {
  QPrinter &printer = *Printer_;
  if (printer.outputFormat() == QPrinter::PdfFormat) {
    const QString file = GetSaveFileName(this, Tx("Drucken in PDF-Datei", "Print to PDF file"),
                                         QString(), QStringLiteral("PDF (*.pdf)"), "pdf");
    if (file.isEmpty())
      return false;
    printer.setOutputFileName(file);
  }
  printer.setDocName(QStringLiteral("Platorix"));
  printer.setFullPage(true);
  QPainter p;
  if (!p.begin(&printer))
    return false;
  const TPaperGeometry g = PaperGeometry();
  const double dx = printer.logicalDpiX() / 25.4, dy = printer.logicalDpiY() / 25.4;
  const QPointF corner(g.Printable.left() * dx, g.Printable.top() * dy);
  DrawPrintout(
      p, Settings, Board,
      PrinterMapping(Settings, Board, printer.logicalDpiX(), printer.logicalDpiY(), corner));
  return p.end();
}

void TPrint_Dlg::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  LayoutPreview();
}
