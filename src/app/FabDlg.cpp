#include "app/FabDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Dialogs.h"
#include "app/Texts.h"
#include "model/Rounding.h"

namespace {
QDoubleSpinBox *OffsetEdit(QWidget *parent, const char *name) {
  auto *e = new QDoubleSpinBox(parent);
  e->setObjectName(name);
  e->setRange(0.01, 9.99);
  e->setSingleStep(0.01);
  e->setDecimals(2);
  e->setSuffix(" mm");
  return e;
}
} // namespace

TFabDlg::TFabDlg(QWidget *parent) : QDialog(parent) {
  setObjectName("FabDlg");
  setWindowTitle(Tx("Fertigungsdaten exportieren", "Export fabrication data"));
  auto *layout = new QVBoxLayout(this);
  auto *info = new QLabel(
      Tx("Alle Layer mit Objekten, der Platinenumriss und die Bohrdatei in einem Zip-Archiv,\n"
         "von oben gesehen und nicht gespiegelt, mit den Dateinamen des Fertigers.",
         "Every layer with objects, the board outline and the drill file in one zip archive,\n"
         "seen from the top and not mirrored, with the file names the fab expects."),
      this);
  layout->addWidget(info);

  auto *form = new QFormLayout;
  CB_Preset = new QComboBox(this);
  CB_Preset->setObjectName("CB_Preset");
  // In the order of the presets (TFabPreset).
  CB_Preset->addItem(Tx("Allgemein (Protel-Namen)", "Generic (Protel names)"));
  CB_Preset->addItem("JLCPCB");
  CB_Preset->addItem("PCBWay");
  CB_Preset->addItem("OSH Park");
  form->addRow(Tx("&Dateinamen für:", "&File names for:"), CB_Preset);
  layout->addLayout(form);

  CB_X2 = new QCheckBox(Tx("Gerber-&X2-Attribute", "Gerber &X2 attributes"), this);
  CB_X2->setObjectName("CB_X2");
  CB_Masken = new QCheckBox(Tx("&Lötstopmasken", "Solder &masks"), this);
  CB_Masken->setObjectName("CB_Masken");
  CB_Bestueckung = new QCheckBox(Tx("&Bestückungsdruck", "&Silkscreens"), this);
  CB_Bestueckung->setObjectName("CB_Bestueckung");
  layout->addWidget(CB_X2);
  layout->addWidget(CB_Masken);
  layout->addWidget(CB_Bestueckung);

  auto *mask = new QGroupBox(Tx("Offset der Lötstopmaske", "Solder mask offset"), this);
  auto *maskForm = new QFormLayout(mask);
  SE_LAOffset = OffsetEdit(mask, "SE_LAOffset");
  SE_SMDOffset = OffsetEdit(mask, "SE_SMDOffset");
  maskForm->addRow(Tx("Lötaugen:", "Pads:"), SE_LAOffset);
  maskForm->addRow(Tx("SMD-Pads:", "SMD pads:"), SE_SMDOffset);
  layout->addWidget(mask);
  // The offsets only matter while the masks are written.
  connect(CB_Masken, &QCheckBox::toggled, mask, &QWidget::setEnabled);

  AddExportButtons(*this, *layout, OKBtn, CancelBtn);
  SetChoices(TFabChoices{});
}

void TFabDlg::SetChoices(const TFabChoices &c) {
  CB_Preset->setCurrentIndex(c.Preset);
  CB_X2->setChecked(c.X2);
  CB_Masken->setChecked(c.Masks);
  CB_Bestueckung->setChecked(c.Silk);
  SE_LAOffset->setValue(c.LAOffset / 100.0);
  SE_SMDOffset->setValue(c.SMDOffset / 100.0);
  SE_LAOffset->parentWidget()->setEnabled(c.Masks);
}

TFabChoices TFabDlg::Choices() const {
  TFabChoices c;
  c.Preset = CB_Preset->currentIndex();
  c.X2 = CB_X2->isChecked();
  c.Masks = CB_Masken->isChecked();
  c.Silk = CB_Bestueckung->isChecked();
  c.LAOffset = rnd(SE_LAOffset->value() * 100.0);
  c.SMDOffset = rnd(SE_SMDOffset->value() * 100.0);
  return c;
}
