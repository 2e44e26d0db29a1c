#include "app/ColorDlg.h"

#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "app/MsgBox.h"
#include "app/Texts.h"
#include "files/ConfigPaths.h"

namespace {
void SetPanelColor(QPushButton *b, const QColor &c) {
  b->setProperty("color", c);
  b->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;").arg(c.name()));
}
QColor PanelColor(const QPushButton *b) { return b->property("color").value<QColor>(); }

std::string ColorsFile() { return ConfigFile("COLORS.DAT"); }
} // namespace

TColor_Dlg::TColor_Dlg(TSchemeTable &schemes, std::function<void(const TColorScheme &)> preview,
                       QWidget *parent)
    : QDialog(parent), Editor(schemes, std::move(preview)) {
  setObjectName("Color_Dlg");
  setWindowTitle(Tx("Farben definieren", "Define colors"));
  setModal(true);
  auto *g = new QGridLayout(this);
  CB_Farben = new QComboBox;
  CB_Farben->setObjectName("CB_Farben");
  CB_Farben->addItems({Tx("Standard", "Default"), "User 1", "User 2", "User 3"});
  g->addWidget(CB_Farben, 0, 0, 1, 2);
  const char *names[7] = {"BK", "Raster", "K1", "B1", "K2", "B2", "Luftlinie"};
  const QString captions[7] = {Tx("Hintergrund", "Background"),
                               Tx("Raster", "Grid"),
                               Tx("Kupfer (Seite 1)", "Copper (Side 1)"),
                               Tx("Bestückung (Seite 1)", "Silkscreen (Side 1)"),
                               Tx("Kupfer (Seite 2)", "Copper (Side 2)"),
                               Tx("Bestückung (Seite 2)", "Silkscreen (Side 2)"),
                               Tx("Luftlinie", "Connections")};
  for (int i = 0; i < 7; ++i) {
    Panels[size_t(i)] = new QPushButton;
    Panels[size_t(i)]->setObjectName(names[i]);
    Panels[size_t(i)]->setFixedSize(40, 20);
    Labels[size_t(i)] = new QLabel(captions[i]);
    g->addWidget(Panels[size_t(i)], i + 1, 0);
    g->addWidget(Labels[size_t(i)], i + 1, 1);
    connect(Panels[size_t(i)], &QPushButton::clicked, this, [this, i] { ClickPanel(i); });
  }
  OKBtn = new QPushButton("&OK");
  OKBtn->setObjectName("OKBtn");
  CancelBtn = new QPushButton(Tx("&Abbrechen", "&Cancel"));
  CancelBtn->setObjectName("CancelBtn");
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  g->addLayout(buttons, 8, 0, 1, 2);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(CB_Farben, &QComboBox::activated, this, [this](int i) { ChooseScheme(i); });

  PickColor = [this](QColor &c) {
    const QColor picked = QColorDialog::getColor(c, this);
    if (!picked.isValid())
      return false;
    c = picked;
    return true;
  };
  AskSave = [this] {
    return ShowMessage(this, QMessageBox::Question, QStringLiteral("Platorix"),
                       Tx("Sie haben das Farbschema verändert.\nSollen die Änderungen "
                          "gespeichert werden?",
                          "You have changed the colors.\nSave changes?"),
                       QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
  };
}

void TColor_Dlg::ShowColors() {
  for (size_t i = 0; i < 7; ++i)
    SetPanelColor(Panels[i], Editor.Colors.Color(kColorPanelSlots[i]));
}

void TColor_Dlg::TakePanels() {
  for (size_t i = 0; i < 7; ++i)
    Editor.Colors.Slots[size_t(kColorPanelSlots[i])] = ToWinColor(PanelColor(Panels[i]));
}

void TColor_Dlg::EnablePanels() {
  const bool user = Editor.PanelsEnabled();
  for (size_t i = 0; i < 7; ++i) {
    Panels[i]->setEnabled(user);
    Labels[i]->setEnabled(user);
  }
}

void TColor_Dlg::ClickPanel(int panel) {
  if (const auto custom = ReadCustomColors(ColorsFile()))
    for (int i = 0; i < 16; ++i)
      if ((*custom)[size_t(i)] >= 0)
        QColorDialog::setCustomColor(i, WinColor(uint32_t((*custom)[size_t(i)])));
  QColor c = PanelColor(Panels[size_t(panel)]);
  if (!PickColor(c))
    return;
  SetPanelColor(Panels[size_t(panel)], c);
  Editor.SetSlot(kColorPanelSlots[size_t(panel)], c);
  TCustomColors custom;
  for (int i = 0; i < 16; ++i) {
    const QColor cc = QColorDialog::customColor(i);
    custom[size_t(i)] = cc.isValid() ? int64_t(ToWinColor(cc)) : -1;
  }
  WriteCustomColors(ColorsFile(), custom);
}

void TColor_Dlg::ChooseScheme(int index) {
  Editor.ChooseScheme(index, AskSave);
  if (CB_Farben->currentIndex() != Editor.Index)
    CB_Farben->setCurrentIndex(Editor.Index);
  ShowColors();
  EnablePanels();
}

void TColor_Dlg::Run(TColorScheme &current, int &index) {
  Editor.Begin(current, index);
  CB_Farben->setCurrentIndex(Editor.Index);
  ShowColors();
  EnablePanels();
  const int result = ExecDialog(*this);
  // Closing copies the panels into the dialog's colours first.
  TakePanels();
  Editor.Finish(result == QDialog::Accepted, current, index);
}
