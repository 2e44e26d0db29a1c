#include "app/Dialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/MsgBox.h"
#include "app/Texts.h"
#include "files/ConfigPaths.h"

namespace {
QDialogButtonBox *OkCancel(QDialog *dlg, bool withCancel = true) {
  auto *bb = new QDialogButtonBox(withCancel ? QDialogButtonBox::Ok | QDialogButtonBox::Cancel
                                             : QDialogButtonBox::Ok);
  bb->button(QDialogButtonBox::Ok)->setText("OK");
  if (withCancel)
    bb->button(QDialogButtonBox::Cancel)->setText(Tx("Abbrechen", "Cancel"));
  QObject::connect(bb, &QDialogButtonBox::rejected, dlg, &QDialog::reject);
  return bb;
}
} // namespace

// --- board properties ---

TL_Groesse::TL_Groesse(QWidget *parent) : QDialog(parent) {
  setObjectName("L_Groesse_Dlg");
  setProperty(Dialogs::kHelpContext, 4000);
  setWindowTitle(Tx("Layout", "Board properties"));
  auto *lay = new QVBoxLayout(this);
  auto *group =
      new QGroupBox(Tx("Layoutgrösse (max. 300x300 mm)", "Board size (max. 300 x 300 mm)"));
  auto *form = new QFormLayout(group);
  E_Breite = new QLineEdit;
  E_Breite->setObjectName("E_Breite");
  E_Hoehe = new QLineEdit;
  E_Hoehe->setObjectName("E_Hoehe");
  form->addRow(Tx("Breite [mm]:", "Width (mm):"), E_Breite);
  form->addRow(Tx("Höhe [mm]:", "Height (mm):"), E_Hoehe);
  lay->addWidget(group);
  auto *nameForm = new QFormLayout;
  E_Name = new QLineEdit;
  E_Name->setObjectName("E_Name");
  E_Name->setMaxLength(30);
  nameForm->addRow("Name", E_Name);
  lay->addLayout(nameForm);
  auto *bb = OkCancel(this);
  connect(bb, &QDialogButtonBox::accepted, this, &TL_Groesse::TryAccept);
  lay->addWidget(bb);
}

bool TL_Groesse::ParseSize(const QString &text, int &mm) {
  static const QRegularExpression digits("^\\s*\\+?[0-9]{1,3}\\s*$");
  if (!digits.match(text).hasMatch())
    return false;
  mm = text.trimmed().toInt();
  return mm >= 1 && mm <= 300;
}

bool TL_Groesse::TryAccept() {
  int w = 0, h = 0;
  if (!ParseSize(E_Breite->text(), w) || !ParseSize(E_Hoehe->text(), h)) {
    ShowMessage(this, QMessageBox::Information, Msg::Title(), Msg::BoardSizeRange());
    return false;
  }
  WidthMm = w;
  HeightMm = h;
  accept();
  return true;
}

// --- automatic saving ---

TAutoSaveDlg::TAutoSaveDlg(QWidget *parent) : QDialog(parent) {
  setObjectName("AutoSaveDlg");
  setProperty(Dialogs::kHelpContext, 25000);
  setWindowTitle(Tx("Autospeichern", "AutoSave"));
  auto *lay = new QVBoxLayout(this);
  auto *row = new QHBoxLayout;
  CB_AutoSave = new QCheckBox;
  CB_AutoSave->setObjectName("CB_AutoSave");
  L_Text = new QLabel(Tx("Mit dieser Funktion wird Ihr Layout in regelmässigen Abständen "
                         "automatisch mit der Endung *.BAK gespeichert.",
                         "Save layout periodical\rto backup file (*.bak)")
                          .replace('\r', '\n'));
  L_Text->setObjectName("L_Text");
  L_Text->setWordWrap(true);
  L_Text->setMinimumWidth(260);
  L_Text->installEventFilter(this); // clicking the text toggles the box
  row->addWidget(CB_AutoSave, 0, Qt::AlignTop);
  row->addWidget(L_Text, 1);
  lay->addLayout(row);
  auto *row2 = new QHBoxLayout;
  L_Zyklus = new QLabel(Tx("Speicherzyklus:", "Interval:"));
  SE_Minuten = new QSpinBox;
  SE_Minuten->setObjectName("SE_Minuten");
  SE_Minuten->setRange(1, 60);
  SE_Minuten->setSuffix(" min");
  row2->addWidget(L_Zyklus);
  row2->addWidget(SE_Minuten);
  row2->addStretch(1);
  lay->addLayout(row2);
  auto *bb = OkCancel(this);
  connect(bb, &QDialogButtonBox::accepted, this, &QDialog::accept);
  lay->addWidget(bb);
  connect(CB_AutoSave, &QCheckBox::toggled, this, &TAutoSaveDlg::UpdateEnabled);
  UpdateEnabled();
}

void TAutoSaveDlg::SetState(bool on, int intervalMs) {
  CB_AutoSave->setChecked(on);
  SE_Minuten->setValue(intervalMs / 60000); // whole minutes, rounded down; clamped to 1..60
  UpdateEnabled();
}

int TAutoSaveDlg::IntervalMs() const { return SE_Minuten->value() * 60000; }
bool TAutoSaveDlg::On() const { return CB_AutoSave->isChecked(); }

void TAutoSaveDlg::UpdateEnabled() {
  SE_Minuten->setEnabled(CB_AutoSave->isChecked());
  L_Zyklus->setEnabled(CB_AutoSave->isChecked());
}

bool TAutoSaveDlg::eventFilter(QObject *watched, QEvent *event) {
  if (watched == L_Text && event->type() == QEvent::MouseButtonRelease) {
    CB_AutoSave->toggle();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// --- default directories ---

TVerzeichnisDlg::TVerzeichnisDlg(QWidget *parent) : QDialog(parent) {
  setObjectName("VerzeichnisDlg");
  setProperty(Dialogs::kHelpContext, 35300);
  setWindowTitle(Tx("Arbeitsverzeichnisse", "Edit Default-Directories"));
  auto *lay = new QVBoxLayout(this);
  auto *form = new QFormLayout;
  const char *const de[4] = {"Layout-Dateien:", "Gerber-Export:", "Grafik-Export:", "Vorlagen:"};
  const char *const en[4] = {"Layout files:", "Gerber export:", "Graphic export:", "Scanned copy:"};
  for (int i = 0; i < 4; ++i) {
    E_Dir[i] = new QLineEdit;
    E_Dir[i]->setObjectName(QString("E_Dir%1").arg(i + 1));
    E_Dir[i]->setMinimumWidth(320);
    auto *browse = new QToolButton;
    browse->setText("...");
    auto *row = new QHBoxLayout;
    row->addWidget(E_Dir[i], 1);
    row->addWidget(browse);
    form->addRow(Tx(de[i], en[i]), row);
    connect(browse, &QToolButton::clicked, this, [this, i] {
      QString dir = Browse(i);
      if (!dir.isEmpty())
        E_Dir[i]->setText(dir);
    });
  }
  lay->addLayout(form);
  auto *bb = OkCancel(this);
  connect(bb, &QDialogButtonBox::accepted, this, &QDialog::accept);
  lay->addWidget(bb);
}

QString TVerzeichnisDlg::Browse(int index) {
  const char *const de[4] = {"Layout-Dateien", "Gerber-Export", "Grafik-Export", "Vorlagen"};
  const char *const en[4] = {"Layout files", "Gerber export", "Graphic export", "Scanned copy"};
  QString title =
      Tx("Arbeitsverzeichnis wählen", "Select Default-Directories") + " - " +
      Tx("Bitte wählen Sie ein Arbeitsverzeichnis für ", "Please select a default-directory for ") +
      Tx(de[index], en[index]);
  return QFileDialog::getExistingDirectory(this, title, E_Dir[index]->text());
}

// --- project info ---

qsizetype TProjektInfoDlg::StoredCommentLength(const QString &text) {
  return text.size() + text.count('\n');
}

TProjektInfoDlg::TProjektInfoDlg(QWidget *parent) : QDialog(parent) {
  setObjectName("ProjektInfoDlg");
  setProperty(Dialogs::kHelpContext, 35100);
  setWindowTitle(Tx("Projektinfo", "Project info"));
  auto *lay = new QVBoxLayout(this);
  auto *form = new QFormLayout;
  E_Titel = new QLineEdit;
  E_Autor = new QLineEdit;
  E_Firma = new QLineEdit;
  E_Titel->setObjectName("E_Titel");
  E_Autor->setObjectName("E_Autor");
  E_Firma->setObjectName("E_Firma");
  for (QLineEdit *e : {E_Titel, E_Autor, E_Firma})
    e->setMaxLength(100);
  form->addRow(Tx("Titel:", "Title:"), E_Titel);
  form->addRow(Tx("Autor:", "Author:"), E_Autor);
  form->addRow(Tx("Firma:", "Company:"), E_Firma);
  lay->addLayout(form);
  lay->addWidget(new QLabel(Tx("Kommentar:", "Comment:")));
  M_Kommentar = new QPlainTextEdit;
  M_Kommentar->setObjectName("M_Kommentar");
  lay->addWidget(M_Kommentar, 1);
  // The comment holds at most 1900 characters as stored, where each line break is a carriage
  // return and a line feed: the editor refuses more, so nothing is cut off unseen when saving.
  connect(M_Kommentar, &QPlainTextEdit::textChanged, this, [this] {
    const QString t = M_Kommentar->toPlainText();
    if (StoredCommentLength(t) <= kMaxComment)
      return;
    qsizetype n = 0, weight = 0;
    while (n < t.size() && weight + (t[n] == '\n' ? 2 : 1) <= kMaxComment)
      weight += t[n++] == '\n' ? 2 : 1;
    QSignalBlocker block(M_Kommentar);
    M_Kommentar->setPlainText(t.left(n));
    M_Kommentar->moveCursor(QTextCursor::End);
  });
  auto *bb = OkCancel(this, false);
  connect(bb, &QDialogButtonBox::accepted, this, &QDialog::accept);
  lay->addWidget(bb);
  resize(420, 380);
}

// --- about box and title window ---

namespace {
// Title picture: "TITEL.BMP" from the config folder, else a drawn title.
QPixmap TitlePicture() {
  QPixmap pm(QString::fromStdString(ConfigFile("TITEL.BMP")));
  if (!pm.isNull())
    return pm;
  pm = QPixmap(360, 140);
  pm.fill(QColor(0, 0, 0));
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0, 200, 0), 6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(30, 110, 90, 50);
  p.drawLine(90, 50, 150, 50);
  p.setBrush(QColor(0, 200, 0));
  p.drawEllipse(QPoint(30, 110), 9, 9);
  p.drawEllipse(QPoint(150, 50), 9, 9);
  p.setPen(QColor(240, 240, 240));
  QFont f("Arial", 26, QFont::Bold);
  p.setFont(f);
  p.drawText(QRect(120, 60, 230, 60), Qt::AlignCenter, "Platorix 4.0");
  return pm;
}
} // namespace

TInfoDlg::TInfoDlg(QWidget *parent, bool splash) : QDialog(parent) {
  setObjectName(splash ? "Splash" : "InfoDlg");
  setWindowTitle("Info");
  auto *lay = new QVBoxLayout(this);
  auto *pic = new QLabel;
  pic->setPixmap(TitlePicture());
  lay->addWidget(pic);
  if (splash) {
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    lay->setContentsMargins(0, 0, 0, 0);
    adjustSize();
    if (QScreen *s = QGuiApplication::primaryScreen())
      move(s->availableGeometry().center() - rect().center());
    return;
  }
  auto *text = new QLabel(Tx("Platorix 4.0\nEditor für ein- und zweiseitige Leiterplatten",
                             "Platorix 4.0\nEditor for single and double sided circuit boards"));
  text->setAlignment(Qt::AlignCenter);
  lay->addWidget(text);
  auto *bb = new QDialogButtonBox(QDialogButtonBox::Ok);
  connect(bb, &QDialogButtonBox::accepted, this, &QDialog::accept);
  lay->addWidget(bb);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void AddExportButtons(QDialog &dialog, QBoxLayout &layout, QPushButton *&okBtn,
                      QPushButton *&cancelBtn) {
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  okBtn = new QPushButton(Tx("&Exportdatei erstellen...", "Create exp&ort file..."), &dialog);
  okBtn->setObjectName("OKBtn");
  okBtn->setDefault(true);
  cancelBtn = new QPushButton(Tx("S&chließen", "&Close"), &dialog);
  cancelBtn->setObjectName("CancelBtn");
  buttons->addWidget(okBtn);
  buttons->addWidget(cancelBtn);
  layout.addLayout(buttons);
  QObject::connect(okBtn, &QPushButton::clicked, &dialog, &QDialog::accept);
  QObject::connect(cancelBtn, &QPushButton::clicked, &dialog, &QDialog::reject);
}
