#include "app/CreateDialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

#include "app/Texts.h"
#include "app/widgets/MySpinEdit.h"
#include "model/Rounding.h"

namespace {
// OK (the default button) and "&Abbrechen".
QDialogButtonBox *OkCancel(QDialog *dlg) {
  auto *bb = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  QPushButton *ok = bb->button(QDialogButtonBox::Ok);
  ok->setText("OK");
  ok->setObjectName("B_OK");
  ok->setDefault(true);
  bb->button(QDialogButtonBox::Cancel)->setText(Tx("&Abbrechen", "&Cancel"));
  bb->button(QDialogButtonBox::Cancel)->setObjectName("B_Abbrechen");
  QObject::connect(bb, &QDialogButtonBox::accepted, dlg, &QDialog::accept);
  QObject::connect(bb, &QDialogButtonBox::rejected, dlg, &QDialog::reject);
  return bb;
}

TMySpinEdit *Spin(const char *name, double lo, double hi, double step, int decimals) {
  auto *s = new TMySpinEdit;
  s->setObjectName(name);
  s->Setup(lo, hi, step, decimals);
  return s;
}

QRadioButton *Radio(const char *name, const QString &caption, QButtonGroup *group,
                    QBoxLayout *lay) {
  auto *r = new QRadioButton(caption);
  r->setObjectName(name);
  group->addButton(r);
  lay->addWidget(r);
  return r;
}

QCheckBox *Check(const char *name, const QString &caption) {
  auto *c = new QCheckBox(caption);
  c->setObjectName(name);
  return c;
}

// The picture of the arc dialog: a ring drawn counter-clockwise from the start to the stop angle.
class TArcPicture : public QWidget {
public:
  explicit TArcPicture(TBogenDlg &dlg) : Dlg_(dlg) { setFixedSize(90, 90); }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(12, 12, -12, -12);
    p.setPen(QPen(QColor(200, 200, 200), 1, Qt::DashLine));
    p.drawEllipse(r);
    const TArcParams a = Dlg_.Get();
    int span = ((a.StopAngle - a.StartAngle) % 360 + 360) % 360;
    if (span == 0)
      span = 360;
    p.setPen(QPen(QColor(200, 120, 30), 7, Qt::SolidLine, Qt::FlatCap));
    p.drawArc(r, a.StartAngle * 16, span * 16);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(r.center(),
               r.center() + QPointF(r.width() / 2 * std::cos(a.StartAngle * M_PI / 180),
                                    -r.height() / 2 * std::sin(a.StartAngle * M_PI / 180)));
  }

private:
  TBogenDlg &Dlg_;
};
} // namespace

// --- polygon generator ---

TVielEckDlg::TVielEckDlg(QWidget *parent) : QDialog(parent) {
  setObjectName("VielEckDlg");
  setWindowTitle(Tx("Vieleck generieren", "Generate polygon"));
  auto *lay = new QVBoxLayout(this);
  auto *form = new QFormLayout;
  SE_Ecken = Spin("SE_Ecken", 3, 99, 1, 0);
  SE_Radius = Spin("SE_Radius", 1.0, 99.9, 0.1, 1);
  SE_Linienbreite = Spin("SE_Linienbreite", 0.0, 99.9, 0.1, 1);
  SE_WinkelOffset = Spin("SE_WinkelOffset", -180.0, 180.0, 0.1, 1);
  form->addRow(Tx("Anzahl der Ecken:", "Number of corners:"), SE_Ecken);
  form->addRow(Tx("Radius [mm]:", "Radius [mm]:"), SE_Radius);
  form->addRow(Tx("Linienbreite [mm]:", "Line width [mm]:"), SE_Linienbreite);
  form->addRow(Tx("Winkeloffset [°]:", "Angle offset [°]:"), SE_WinkelOffset);
  lay->addLayout(form);
  CB_Gefuellt = Check("CB_Gefuellt", Tx("Gefüllt", "Filled"));
  lay->addWidget(CB_Gefuellt);
  lay->addWidget(OkCancel(this));
  Set(TPolygonParams{});
}

void TVielEckDlg::Set(const TPolygonParams &p) {
  SE_Ecken->SetValue(p.Corners);
  SE_Radius->SetValue(p.Radius);
  SE_Linienbreite->SetValue(p.LineWidth);
  SE_WinkelOffset->SetValue(p.AngleOffset);
  CB_Gefuellt->setChecked(p.Filled);
}

TPolygonParams TVielEckDlg::Get() const {
  TPolygonParams p;
  p.Corners = rnd(SE_Ecken->Value());
  p.Radius = SE_Radius->Value();
  p.LineWidth = SE_Linienbreite->Value();
  p.AngleOffset = SE_WinkelOffset->Value();
  p.Filled = CB_Gefuellt->isChecked();
  return p;
}

// --- text properties ---

TLinienText_Dlg::TLinienText_Dlg(QWidget *parent) : QDialog(parent) {
  setObjectName("LinienText_Dlg");
  setWindowTitle(Tx("Texteigenschaften", "Text"));
  auto *lay = new QVBoxLayout(this);
  auto *textGroup = new QGroupBox("Text");
  auto *tl = new QVBoxLayout(textGroup);
  E_Text = new QLineEdit;
  E_Text->setObjectName("E_Text");
  E_Text->setMaxLength(50);
  tl->addWidget(E_Text);
  lay->addWidget(textGroup);

  auto *row = new QHBoxLayout;
  auto *heightGroup = new QGroupBox(Tx("Hoehe [mm]", "Height (mm)"));
  auto *hl = new QVBoxLayout(heightGroup);
  SE_Hoehe = Spin("SE_Hoehe", 0.1, 50.0, 0.1, 1);
  hl->addWidget(SE_Hoehe);
  row->addWidget(heightGroup);
  auto group = [this, row](const QString &caption, QButtonGroup *&buttons) {
    auto *g = new QGroupBox(caption);
    auto *gl = new QVBoxLayout(g);
    buttons = new QButtonGroup(this);
    row->addWidget(g);
    return gl;
  };
  QButtonGroup *weight = nullptr, *style = nullptr, *turn = nullptr;
  QVBoxLayout *wl = group(Tx("Stärke", "Width"), weight);
  RB_Duenn = Radio("RB_Duenn", Tx("Dünn", "&Thin"), weight, wl);
  RB_Normal = Radio("RB_Normal", "Normal", weight, wl);
  RB_Dick = Radio("RB_Dick", Tx("Dick", "&Bold"), weight, wl);
  QVBoxLayout *sl = group(Tx("Stil", "Style"), style);
  RB_Stil_Eng = Radio("RB_Stil_Eng", Tx("Eng", "Narrow"), style, sl);
  RB_Stil_Normal = Radio("RB_Stil_Normal", "Normal", style, sl);
  RB_Stil_Weit = Radio("RB_Stil_Weit", Tx("Weit", "Wide"), style, sl);
  QVBoxLayout *al = group(Tx("Ausrichtung", "Orientation"), turn);
  RB_0 = Radio("RB_0", "0°", turn, al);
  RB_90 = Radio("RB_90", "90°", turn, al);
  RB_180 = Radio("RB_180", "180°", turn, al);
  RB_270 = Radio("RB_270", "270°", turn, al);
  lay->addLayout(row);

  auto *row2 = new QHBoxLayout;
  auto *mirror = new QGroupBox(Tx("Spiegeln", "Mirror"));
  auto *ml = new QVBoxLayout(mirror);
  CB_Horz = Check("CB_Horz", Tx("Horizontal", "Horizontal"));
  CB_Vert = Check("CB_Vert", Tx("Vertikal", "Vertical"));
  ml->addWidget(CB_Horz);
  ml->addWidget(CB_Vert);
  row2->addWidget(mirror);
  auto *autoGroup = new QGroupBox(Tx("Automatik", "Automatic"));
  auto *autoLay = new QFormLayout(autoGroup);
  CB_WillsteZahl = Check("CB_WillsteZahl", Tx("Zahl an Text anhängen", "Add number"));
  autoLay->addRow(CB_WillsteZahl);
  SE_Start = new QSpinBox;
  SE_Start->setObjectName("SE_Start");
  SE_Start->setRange(0, 9999);
  autoLay->addRow(Tx("Beginnen bei:", "Start at:"), SE_Start);
  row2->addWidget(autoGroup);
  lay->addLayout(row2);
  lay->addWidget(OkCancel(this));
  Set(TTextParams{});
}

void TLinienText_Dlg::showEvent(QShowEvent *e) {
  QDialog::showEvent(e);
  // The text is ready to be typed over.
  E_Text->setFocus();
  E_Text->selectAll();
}

void TLinienText_Dlg::Set(const TTextParams &p) {
  E_Text->setText(FromAnsi(p.Text));
  SE_Hoehe->SetValue(p.Height);
  (p.Weight == 0 ? RB_Duenn : p.Weight == 2 ? RB_Dick : RB_Normal)->setChecked(true);
  (p.Spacing == 0 ? RB_Stil_Eng : p.Spacing == 2 ? RB_Stil_Weit : RB_Stil_Normal)->setChecked(true);
  QRadioButton *turns[] = {RB_0, RB_90, RB_180, RB_270};
  turns[p.Rotation & 3]->setChecked(true);
  CB_Horz->setChecked(p.MirrorH);
  CB_Vert->setChecked(p.MirrorV);
  CB_WillsteZahl->setChecked(p.Numbering);
  SE_Start->setValue(p.Start);
}

TTextParams TLinienText_Dlg::Get() const {
  TTextParams p;
  p.Text = ToAnsi(E_Text->text());
  p.Height = SE_Hoehe->Value();
  p.Weight = RB_Duenn->isChecked() ? 0 : RB_Dick->isChecked() ? 2 : 1;
  p.Spacing = RB_Stil_Eng->isChecked() ? 0 : RB_Stil_Weit->isChecked() ? 2 : 1;
  p.Rotation = RB_90->isChecked() ? 1 : RB_180->isChecked() ? 2 : RB_270->isChecked() ? 3 : 0;
  p.MirrorH = CB_Horz->isChecked();
  p.MirrorV = CB_Vert->isChecked();
  p.Numbering = CB_WillsteZahl->isChecked();
  p.Start = SE_Start->value();
  return p;
}

// --- arc of rings ---

TBogenDlg::TBogenDlg(QWidget *parent) : QDialog(parent) {
  setObjectName("BogenDlg");
  setWindowTitle(Tx("Kreisbogen", "Segment"));
  auto *lay = new QVBoxLayout(this);
  auto *row = new QHBoxLayout;
  auto *form = new QFormLayout;
  auto angle = [](const char *name) {
    auto *s = new QSpinBox;
    s->setObjectName(name);
    s->setRange(0, 359);
    return s;
  };
  SE_StartWinkel = angle("SE_StartWinkel");
  SE_StopWinkel = angle("SE_StopWinkel");
  form->addRow(Tx("Startwinkel [°]:", "Start angle [°]:"), SE_StartWinkel);
  form->addRow(Tx("Stopwinkel [°]:", "Stop angle [°]:"), SE_StopWinkel);
  CB_Fuellung = Check("CB_Fuellung", Tx("Füllung", "Filled"));
  form->addRow(CB_Fuellung);
  row->addLayout(form);
  auto *picture = new TArcPicture(*this);
  picture->setObjectName("I_Bogen");
  row->addWidget(picture);
  lay->addLayout(row);
  auto *note = new QLabel(Tx("Der Bogen wird vom Startwinkel in Richtung Stopwinkel gegen den "
                             "Uhrzeigersinn gezeichnet.",
                             "The segment is drawn counter-clockwise from the start angle to the "
                             "stop angle."));
  note->setWordWrap(true);
  lay->addWidget(note);
  L_Fuellung = new QLabel(
      Tx("Kein Gerber-Export für gefüllte Kreisbögen", "No Gerber export for filled segments"));
  L_Fuellung->setObjectName("L_Fuellung");
  L_Fuellung->setStyleSheet("QLabel:enabled { color: red; }");
  lay->addWidget(L_Fuellung);
  lay->addWidget(OkCancel(this));
  connect(CB_Fuellung, &QCheckBox::toggled, L_Fuellung, &QWidget::setEnabled);
  for (QSpinBox *s : {SE_StartWinkel, SE_StopWinkel})
    connect(s, &QSpinBox::valueChanged, picture, qOverload<>(&QWidget::update));
  Set(TArcParams{});
}

void TBogenDlg::Set(const TArcParams &p) {
  SE_StartWinkel->setValue(std::clamp(p.StartAngle, 0, 359));
  SE_StopWinkel->setValue(std::clamp(p.StopAngle, 0, 359));
  CB_Fuellung->setChecked(p.Filled);
  L_Fuellung->setEnabled(p.Filled);
}

TArcParams TBogenDlg::Get() const {
  return {SE_StartWinkel->value(), SE_StopWinkel->value(), CB_Fuellung->isChecked()};
}
