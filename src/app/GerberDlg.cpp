#include "app/GerberDlg.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/Dialogs.h"
#include "app/MsgBox.h"
#include "app/Texts.h"
#include "app/widgets/LaySpinEdit.h"
#include "model/Rounding.h"

namespace {
QFrame *Swatch(QWidget *parent, const char *name) {
  auto *f = new QFrame(parent);
  f->setObjectName(name);
  f->setFixedSize(24, 16);
  f->setFrameShape(QFrame::Box);
  f->setAutoFillBackground(true);
  return f;
}

TLaySpinEdit *OffsetEdit(QWidget *parent, const char *name, double value) {
  auto *e = new TLaySpinEdit(parent);
  e->setObjectName(name);
  e->Min = 0.01;
  e->Max = 9.99;
  e->Step = 0.01;
  e->NachkommaStellen = 2;
  e->SetValue(value);
  return e;
}
} // namespace

TGerberDlg::TGerberDlg(QWidget *parent) : QDialog(parent) {
  setObjectName("GerberDlg");
  setWindowTitle(Tx("Gerber-Format exportieren", "Gerber export"));
  setProperty(Dialogs::kHelpContext, 33000);
  auto *layout = new QVBoxLayout(this);
  auto *top = new QHBoxLayout;
  layout->addLayout(top);

  GroupBox1 = new QGroupBox(Tx("Layer", "Export"), this);
  GroupBox1->setObjectName("GroupBox1");
  auto *grid = new QGridLayout(GroupBox1);
  auto radio = [&](const char *name, const char *de, const char *en, int row, int col) {
    auto *b = new QRadioButton(Tx(de, en), GroupBox1);
    b->setObjectName(name);
    grid->addWidget(b, row, col);
    return b;
  };
  K1 = radio("K1", "K1", "C1", 0, 0);
  B1 = radio("B1", "B1", "S1", 1, 0);
  LStop1 = radio("LStop1", "Lötstop K1", "Solder mask C1", 2, 0);
  K2 = radio("K2", "K2", "C2", 0, 2);
  B2 = radio("B2", "B2", "S2", 1, 2);
  LStop2 = radio("LStop2", "Lötstop K2", "Solder mask C2", 2, 2);
  P_K1 = Swatch(GroupBox1, "P_K1");
  P_B1 = Swatch(GroupBox1, "P_B1");
  P_K2 = Swatch(GroupBox1, "P_K2");
  P_B2 = Swatch(GroupBox1, "P_B2");
  grid->addWidget(P_K1, 0, 1);
  grid->addWidget(P_B1, 1, 1);
  grid->addWidget(P_K2, 0, 3);
  grid->addWidget(P_B2, 1, 3);
  K1->setChecked(true);
  top->addWidget(GroupBox1);

  GroupBox2 = new QGroupBox(Tx("Optionen", "Options"), this);
  GroupBox2->setObjectName("GroupBox2");
  auto *opts = new QVBoxLayout(GroupBox2);
  auto check = [&](QWidget *box, QBoxLayout *into, const char *name, const char *de, const char *en,
                   bool on) {
    auto *c = new QCheckBox(Tx(de, en), box);
    c->setObjectName(name);
    c->setChecked(on);
    into->addWidget(c);
    return c;
  };
  Spiegeln = check(GroupBox2, opts, "Spiegeln", "Ausgabe &spiegeln", "Mirror", true);
  Umriss = check(GroupBox2, opts, "Umriss", "Platinen&umriss", "Board outline", true);
  BohrungenFrei =
      check(GroupBox2, opts, "BohrungenFrei", "Boh&rungen freistanzen", "Punch drill holes", false);
  Koernen = check(GroupBox2, opts, "Koernen", "als &Körnung", "Mark drill holes", false);
  Koernen->setContentsMargins(16, 0, 0, 0);
  top->addWidget(GroupBox2);

  GB_Loetstop = new QGroupBox(Tx("Optionen für Lotstopmaske", "Options for solder mask"), this);
  GB_Loetstop->setObjectName("GB_Loetstop");
  auto *mask = new QGridLayout(GB_Loetstop);
  L_Offset = new QLabel(Tx("Offset [mm] :", "Offset [mm] :"), GB_Loetstop);
  L_Offset->setObjectName("L_Offset");
  mask->addWidget(L_Offset, 0, 1);
  CB_Loetaugen = new QCheckBox(Tx("Lötaugen", "&Pads"), GB_Loetstop);
  CB_Loetaugen->setObjectName("CB_Loetaugen");
  CB_Loetaugen->setChecked(true);
  CB_SMDPads = new QCheckBox(Tx("SMD-Pads", "SMD-Pads"), GB_Loetstop);
  CB_SMDPads->setObjectName("CB_SMDPads");
  CB_SMDPads->setChecked(true);
  SE_LAOffset = OffsetEdit(GB_Loetstop, "SE_LAOffset", 0.30);
  SE_SMDOffset = OffsetEdit(GB_Loetstop, "SE_SMDOffset", 0.10);
  mask->addWidget(CB_Loetaugen, 1, 0);
  mask->addWidget(SE_LAOffset, 1, 1);
  mask->addWidget(CB_SMDPads, 2, 0);
  mask->addWidget(SE_SMDOffset, 2, 1);
  Invertieren = new QCheckBox(Tx("&Invertierte Ausgabe", "&Inverting output"), GB_Loetstop);
  Invertieren->setObjectName("Invertieren");
  mask->addWidget(Invertieren, 3, 0, 1, 2);
  layout->addWidget(GB_Loetstop);

  Label3 = new QLabel(Tx("Das Layout wird im Extended-Gerber-Format RS-274X exportiert.",
                         "Platorix exports Extended-Gerber-Format RS-274X."),
                      this);
  Label3->setObjectName("Label3");
  layout->addWidget(Label3);

  AddExportButtons(*this, *layout, OKBtn, CancelBtn);

  const auto layers = LayerButtons();
  for (size_t i = 0; i < layers.size(); ++i)
    connect(layers[i], &QRadioButton::clicked, this, [this, i] { LayerClick(TGerberLayer(i)); });
  connect(BohrungenFrei, &QCheckBox::clicked, this, &TGerberDlg::BohrungenFreiClick);
  EnableOptions(false);
}

std::array<QRadioButton *, 6> TGerberDlg::LayerButtons() const {
  // In the order of TGerberLayer.
  return {K1, B1, LStop1, K2, B2, LStop2};
}

void TGerberDlg::SetLayerColors(const TColorScheme &scheme) {
  const std::array<QFrame *, 4> swatches{P_K1, P_B1, P_K2, P_B2};
  for (int layer = 1; layer <= 4; ++layer) {
    QPalette pal = swatches[size_t(layer - 1)]->palette();
    pal.setColor(QPalette::Window, scheme.LayerColor(layer));
    swatches[size_t(layer - 1)]->setPalette(pal);
  }
}

void TGerberDlg::LayerClick(TGerberLayer layer) {
  TGerberOptions o = Options();
  ApplyLayerDefaults(o, layer);
  LayerButtons()[layer]->setChecked(true);
  Spiegeln->setChecked(o.Spiegeln);
  Umriss->setChecked(o.Umriss);
  EnableOptions(layer == glLStop1 || layer == glLStop2);
}

void TGerberDlg::EnableOptions(bool maskMode) {
  BohrungenFrei->setEnabled(!maskMode);
  Koernen->setEnabled(!maskMode && BohrungenFrei->isChecked());
  for (QWidget *w : std::initializer_list<QWidget *>{L_Offset, Invertieren, CB_Loetaugen,
                                                     CB_SMDPads, SE_LAOffset, SE_SMDOffset})
    w->setEnabled(maskMode);
  for (TLaySpinEdit *e : {SE_LAOffset, SE_SMDOffset}) {
    if (maskMode)
      e->SetColors(Qt::yellow, Qt::black);
    else
      e->SetColors(QColor(192, 192, 192), QColor(128, 128, 128)); // silver on grey
  }
}

void TGerberDlg::BohrungenFreiClick() {
  const bool on = BohrungenFrei->isChecked();
  Koernen->setEnabled(on);
  if (!on)
    Koernen->setChecked(false);
}

TGerberLayer TGerberDlg::Layer() const {
  const auto layers = LayerButtons();
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i]->isChecked())
      return TGerberLayer(i);
  return glK1;
}

TGerberOptions TGerberDlg::Options() const {
  TGerberOptions o;
  o.Layer = Layer();
  o.Spiegeln = Spiegeln->isChecked();
  o.Umriss = Umriss->isChecked();
  o.BohrungenFrei = BohrungenFrei->isChecked();
  o.Koernen = Koernen->isChecked();
  o.Loetaugen = CB_Loetaugen->isChecked();
  o.SmdPads = CB_SMDPads->isChecked();
  o.LAOffset = rnd(SE_LAOffset->Value() * 100);
  o.SMDOffset = rnd(SE_SMDOffset->Value() * 100);
  o.Invertieren = Invertieren->isChecked();
  o.Language = Texts::Language;
  return o;
}
