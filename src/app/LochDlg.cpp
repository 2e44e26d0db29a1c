#include "app/LochDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/MsgBox.h"
#include "app/Texts.h"

TLochDlg::TLochDlg(QWidget *parent) : QDialog(parent) {
  setObjectName("LochDlg");
  setWindowTitle(Tx("Bohrdaten exportieren", "Excellon export"));
  setProperty(Dialogs::kHelpContext, 34000);
  auto *layout = new QVBoxLayout(this);
  Label1 = new QLabel(
      Tx("Bohrdaten werden in das EXCELLON-Format exportiert.", "Drill data uses EXCELLON format."),
      this);
  Label1->setObjectName("Label1");
  layout->addWidget(Label1);

  // Each group is a set of its own.
  auto group = [&](const char *name, const char *de, const char *en) {
    auto *g = new QGroupBox(Tx(de, en), this);
    g->setObjectName(name);
    new QVBoxLayout(g);
    layout->addWidget(g);
    return g;
  };
  auto radio = [](QGroupBox *g, const char *name, const char *de, const char *en) {
    auto *b = new QRadioButton(Tx(de, en), g);
    b->setObjectName(name);
    g->layout()->addWidget(b);
    return b;
  };
  GroupBox2 = group("GroupBox2", "Bohrkoordinaten", "Origin of coordinates");
  RB_Best = radio(GroupBox2, "RB_Best", "Von Seite 1 bohren", "Drill from side 1");
  RB_Kupfer = radio(GroupBox2, "RB_Kupfer", "Von Seite 2 bohren (x-gespiegelt)",
                    "Drill from side 2 (x-mirrored)");
  GroupBox1 = group("GroupBox1", "Einheit der Bohrkoordinaten", "Unit of measurement");
  RB_MM = radio(GroupBox1, "RB_MM", "mm", "mm");
  RB_Zoll = radio(GroupBox1, "RB_Zoll", "Zoll", "Inch");
  GroupBox3 = group("GroupBox3", "Zahlenformat (Vorkomma.Nachkomma)", "Floating point (xx.yy)");
  RB_32 = radio(GroupBox3, "RB_32", "3.2", "3.2");
  RB_33 = radio(GroupBox3, "RB_33", "3.3", "3.3");
  CB_LeadingZero = new QCheckBox(Tx("Führende Nullen entfernen", "Delete leading zeros"), this);
  CB_LeadingZero->setObjectName("CB_LeadingZero");
  layout->addWidget(CB_LeadingZero);
  RB_Best->setChecked(true);
  RB_MM->setChecked(true);
  RB_32->setChecked(true);
  CB_LeadingZero->setChecked(true);

  // Choosing the unit selects its usual number format; the user may change it afterwards.
  connect(RB_MM, &QRadioButton::clicked, this, [this] { RB_32->setChecked(true); });
  connect(RB_Zoll, &QRadioButton::clicked, this, [this] { RB_33->setChecked(true); });

  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  Button1 = new QPushButton(Tx("&OK", "&OK"), this);
  Button1->setObjectName("Button1");
  Button1->setDefault(true);
  Button2 = new QPushButton(Tx("&Abbrechen", "&Cancel"), this);
  Button2->setObjectName("Button2");
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  layout->addLayout(buttons);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

TDrillOptions TLochDlg::Options() const {
  TDrillOptions o;
  o.VonSeite2 = RB_Kupfer->isChecked();
  ApplyDrillUnit(o, RB_Zoll->isChecked());
  o.Vorkomma = 3;
  o.Nachkomma = RB_33->isChecked() ? 3 : 2;
  o.NullenEntfernen = CB_LeadingZero->isChecked();
  return o;
}
