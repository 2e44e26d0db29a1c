// The macro library panel in the real window: the folder menu, loading, the option buttons and
// the side check, saving and deleting with their messages, the settings keys, and a macro dragged
// from the list onto the drawing area.

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QSplitter>
#include <QTest>
#include <QToolButton>

#include "AppTestSupport.h"
#include "app/BoardView.h"
#include "app/MacroPanel.h"
#include "app/Unit1.h"
#include "app/ViewToolHost.h"
#include "files/LayoutFile.h"
#include "files/MacroFile.h"
#include "model/Common.h"
#include "view/ViewTransform.h"

namespace {

// Two pads 2.54 mm apart on copper 1 with a silkscreen line: pin 1 at the origin.
void WriteFootprint(const QString &path, int32_t pitch = 254) {
  TObjektList list;
  for (int i = 0; i < 2; ++i) {
    list.push_back(NewPad({i * pitch, 0}, 80, 40, lyCopper1, 1));
    list.back()->Groups = {1};
  }
  auto line = std::make_unique<TObjekt>();
  line->Typ = okLine;
  line->Layer = lySilk1;
  line->X = -100;
  line->Y = 150;
  line->Dim1 = pitch + 100;
  line->Dim2 = 150;
  line->Dim3 = 20;
  list.push_back(std::move(line));
  for (auto &o : list)
    o->Clearance = kDefaultClearance;
  WriteMacro(path.toStdString(), list, "Fuss", "");
}

struct TMacroWindow {
  TAppFixture Fx;
  QString Root;
  std::unique_ptr<TForm1> Form;
  TMacroPanel *Panel = nullptr;

  // A library of root/{A.lmk, B.lmk}, root/IC/{DIL/, SO.lmk}, root/LEDs/{L1..L3.lmk}; the
  // settings name it as the root with "IC" current and the panel shown.
  explicit TMacroWindow(const QStringList &args = {}) {
    Root = Fx.File("Makros");
    for (const char *d : {"IC/DIL", "LEDs", ".hidden"})
      QDir().mkpath(Root + "/" + d);
    for (const char *f : {"A.lmk", "B.LMK", "IC/SO.lmk", "IC/DIL/D14.lmk", "LEDs/L1.lmk",
                          "LEDs/L2.lmk", "LEDs/L3.lmk"})
      WriteFootprint(Root + "/" + f);
    {
      QSettings ini(Fx.File("PLATRX40.INI"), QSettings::IniFormat);
      ini.setValue("Optionen/Makro", 1);
      ini.setValue("Ordner/Makro", Root);
      ini.setValue("Ordner/MakroOrdner", "IC");
    }
    Form = Fx.MakeForm(args);
    Form->resize(1200, 800);
    QCoreApplication::processEvents();
    Panel = Form->MacroPanel;
  }
  TDocument &Doc() { return Form->Document(); }
  TObjektList &Objects() { return *Doc().CurObjects; }
  QStringList Listed() const {
    QStringList s;
    for (int i = 0; i < Panel->LB_Makro->count(); ++i)
      s << Panel->LB_Makro->item(i)->text();
    return s;
  }
  // The menu entry with the caption in the level (sub-menus by their titles).
  static QAction *Entry(QMenu *menu, const QString &caption) {
    for (QAction *a : menu->actions())
      if (a->text() == caption)
        return a;
    return nullptr;
  }
  QPoint Px(TPoint b) const {
    return Form->BoardView()->CanvasTransform().map(QPointF(b.X, b.Y)).toPoint();
  }
};

QMimeData *MacroDrag(const QString &path) {
  auto *mime = new QMimeData;
  mime->setData(TMacroPanel::kMimeType, QFile::encodeName(path));
  return mime;
}

} // namespace

TEST(MacroPanel, ControlsSettingsAndTheFolderMenu) {
  TMacroWindow w;
  TMacroPanel &p = *w.Panel;
  ASSERT_TRUE(w.Form->P_Makro->isVisibleTo(w.Form.get()));
  EXPECT_EQ(p.L_MakroTitle->text(), "Makros");
  EXPECT_EQ(p.L_DragDrop->text(), "Drag and Drop");
  for (const char *name :
       {"SpeedButton1", "SB_MakroDir", "SB_MakroDirSelect", "SB_MakroSave", "SB_MakroDelete",
        "SB_MakroDurchkontaktieren", "SB_MakroSpiegeln", "SB_MakroLayerChange"})
    EXPECT_NE(p.findChild<QToolButton *>(name), nullptr) << name;
  for (QToolButton *b : {p.SB_MakroDurchkontaktieren, p.SB_MakroSpiegeln, p.SB_MakroLayerChange})
    EXPECT_TRUE(b->isCheckable()) << b->objectName().toStdString();
  EXPECT_EQ(p.E_Makrotext1->maxLength(), 50);
  EXPECT_EQ(p.E_Makrotext2->maxLength(), 50);
  EXPECT_EQ(p.SB_MakroDir->toolTip(), "Makro-Unterverzeichnisse");
  // The panel lies right of the drawing area and is at least 143 pixels wide.
  EXPECT_EQ(w.Form->Splitter1->indexOf(w.Form->P_Makro), 1);
  EXPECT_GE(w.Form->P_Makro->minimumWidth(), 143);
  EXPECT_GE(w.Form->P_Makro->width(), 143);

  // The settings' sub-folder is shown; nothing is loaded before the user chooses.
  EXPECT_EQ(p.Root, w.Root);
  EXPECT_EQ(p.SB_MakroDir->text(), "IC");
  EXPECT_EQ(w.Listed(), QStringList{"SO.lmk"});
  EXPECT_TRUE(p.Library.Empty());

  // The menu: "..", separator, the folders sorted; IC has a sub-menu of its own.
  QMenu *menu = p.MakroPopup;
  QList<QAction *> top = menu->actions();
  ASSERT_EQ(top.size(), 4);
  EXPECT_EQ(top[0]->text(), "..");
  EXPECT_TRUE(top[1]->isSeparator());
  EXPECT_EQ(top[2]->text(), "IC");
  ASSERT_NE(top[2]->menu(), nullptr);
  EXPECT_EQ(top[3]->text(), "LEDs");
  EXPECT_EQ(top[3]->menu(), nullptr);

  // ".." at the top: the root, the button empty, its first macro loaded.
  top[0]->trigger();
  EXPECT_EQ(p.SB_MakroDir->text(), "");
  EXPECT_EQ(w.Listed(), (QStringList{"A.lmk", "B.LMK"}));
  EXPECT_EQ(p.LB_Makro->currentRow(), 0);
  EXPECT_FALSE(p.Library.Empty());
  EXPECT_EQ(p.E_Makrotext1->text(), "Fuss");
  // ".." in IC's sub-menu: IC itself; a folder entry below it.
  QAction *icUp = TMacroWindow::Entry(top[2]->menu(), "..");
  ASSERT_NE(icUp, nullptr);
  icUp->trigger();
  EXPECT_EQ(p.SB_MakroDir->text(), "IC");
  EXPECT_EQ(w.Listed(), QStringList{"SO.lmk"});
  TMacroWindow::Entry(top[2]->menu(), "DIL")->trigger();
  EXPECT_EQ(p.SB_MakroDir->text(), "IC/DIL");
  EXPECT_EQ(p.Library.FileName(), (w.Root + "/IC/DIL/D14.lmk").toStdString());

  // The preview shows the macro on the scheme's background.
  const QImage shown = p.PB_Makro->grab().toImage();
  const QRgb background = shown.pixel(0, 0);
  int drawn = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      drawn += shown.pixel(x, y) != background;
  EXPECT_GT(drawn, 100);

  // The close button hides the panel; the settings keep root, sub-folder and visibility.
  p.SpeedButton1->click();
  EXPECT_FALSE(w.Form->P_Makro->isVisibleTo(w.Form.get()));
  EXPECT_FALSE(w.Form->TB_Makros->isChecked());
  ASSERT_TRUE(w.Form->close());
  QSettings ini(w.Fx.File("PLATRX40.INI"), QSettings::IniFormat);
  EXPECT_EQ(ini.value("Optionen/Makro").toString(), "0");
  EXPECT_EQ(ini.value("Ordner/Makro").toString(), w.Root);
  EXPECT_EQ(ini.value("Ordner/MakroOrdner").toString(), "IC/DIL");
}

TEST(MacroPanel, ANewRootShowsItsMacrosAndItsFolderMenu) {
  TMacroWindow w;
  const QString other = w.Fx.File("Andere");
  QDir().mkpath(other + "/Sub");
  WriteFootprint(other + "/X.lmk");
  w.Fx.FileAnswers = {other};
  w.Form->MakroStammverzeichnis1->trigger();
  EXPECT_EQ(w.Panel->Root, other);
  EXPECT_EQ(w.Panel->SB_MakroDir->text(), "..");
  EXPECT_EQ(w.Listed(), QStringList{"X.lmk"});
  ASSERT_EQ(w.Panel->MakroPopup->actions().size(), 3);
  EXPECT_EQ(w.Panel->MakroPopup->actions()[2]->text(), "Sub");
}

TEST(MacroPanel, SideCheckFollowsTheActiveLayer) {
  TMacroWindow w;
  TMacroPanel &p = *w.Panel;
  ASSERT_EQ(w.Doc().Cur.ActiveLayer, lyCopper2);
  p.LB_Makro->setCurrentRow(0); // a side-1 footprint while copper 2 is active
  EXPECT_TRUE(p.SB_MakroSpiegeln->isChecked());
  EXPECT_TRUE(p.SB_MakroLayerChange->isChecked());
  EXPECT_EQ(p.Library.Objects()[0]->Layer, lyCopper2);
  w.Form->SetActiveLayer(lyCopper1);
  EXPECT_FALSE(p.SB_MakroSpiegeln->isChecked());
  EXPECT_FALSE(p.SB_MakroLayerChange->isChecked());
  EXPECT_EQ(p.Library.Objects()[0]->Layer, lyCopper1);
  // A button acts on the macro at once.
  p.SB_MakroSpiegeln->click();
  EXPECT_EQ(p.Library.Objects()[1]->X, -254);
  p.SB_MakroDurchkontaktieren->click();
  EXPECT_EQ(p.Library.Objects()[0]->Partner, p.Library.Objects()[0].get());
}

TEST(MacroPanel, DraggingAMacroOntoTheBoardPlacesOneSelectedGroupOnTheGrid) {
  TMacroWindow w;
  TMacroPanel &p = *w.Panel;
  w.Form->SetActiveLayer(lyCopper1);
  p.LB_Makro->setCurrentRow(0);
  ASSERT_FALSE(p.Library.Empty());
  QWidget *canvas = w.Form->PaintBox1;
  auto *host = w.Form->findChild<TViewToolHost *>("ToolHost");
  ASSERT_NE(host, nullptr);
  const size_t before = w.Objects().size();
  const QString file = QString::fromStdString(p.Library.FileName());

  // Something else dragged over the board is refused.
  {
    QMimeData text;
    text.setText("no macro");
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas, &enter);
    EXPECT_FALSE(enter.isAccepted());
  }

  std::unique_ptr<QMimeData> mime(MacroDrag(file));
  const QPoint start = w.Px({1000, -1000});
  QDragEnterEvent enter(start, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(canvas, &enter);
  EXPECT_TRUE(enter.isAccepted());
  EXPECT_FALSE(host->Machine.Rubber().empty()); // the outline follows the pointer
  const QPoint target = w.Px({2100, -1900});
  QDragMoveEvent move(target, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(canvas, &move);
  EXPECT_TRUE(move.isAccepted());
  ASSERT_FALSE(host->Machine.Rubber().empty());
  QDropEvent drop(QPointF(target), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(canvas, &drop);
  EXPECT_TRUE(drop.isAccepted());
  EXPECT_TRUE(host->Machine.Rubber().empty());

  ASSERT_EQ(w.Objects().size(), before + 3);
  const TObjekt &pin1 = *w.Objects()[before];
  // Pin 1 lands on the grid point nearest to the pointer, the others keep their distances.
  const TPoint pointer = w.Form->BoardView()->ScreenToBoard(target, false);
  EXPECT_EQ(pin1.X, SnapToGrid(pointer, w.Doc().Cur.Grid).X);
  EXPECT_EQ(pin1.Y, SnapToGrid(pointer, w.Doc().Cur.Grid).Y);
  EXPECT_EQ(pin1.X % 254, 0);
  EXPECT_EQ(pin1.Y % 254, 0);
  EXPECT_EQ(w.Objects()[before + 1]->X, pin1.X + 254);
  const int32_t group = pin1.OuterGroup();
  for (size_t i = 0; i < w.Objects().size(); ++i) {
    const TObjekt &o = *w.Objects()[i];
    EXPECT_EQ(o.Selected, i >= before ? 1 : 0) << i;
    if (i >= before)
      EXPECT_EQ(o.OuterGroup(), group) << i;
    else
      EXPECT_NE(o.OuterGroup(), group) << i;
  }
  EXPECT_TRUE(w.Doc().Modified);
  // One undo step takes the whole macro away.
  w.Form->Rueckgaengig1->trigger();
  EXPECT_EQ(w.Objects().size(), before);
}

TEST(MacroPanel, SavingTheSelectionShowsTheNewMacroAndKeepsThePreviousOne) {
  TMacroWindow w;
  TMacroPanel &p = *w.Panel;
  // An empty board: the warning.
  p.SB_MakroSave->click();
  ASSERT_EQ(w.Fx.Messages.size(), 1u);
  EXPECT_EQ(w.Fx.Messages[0].Title, "Makro speichern");
  EXPECT_EQ(w.Fx.Messages[0].Text, "Es befinden sich keine Elemente auf der aktuellen Platine.");

  w.Objects().push_back(NewPad({5080, -2540}, 60, 30, lyCopper1, 1));
  w.Objects().push_back(NewPad({7620, -2540}, 60, 30, lyCopper1, 1));
  // Nothing selected: the question; No ends the command.
  w.Fx.Answers = {QMessageBox::No};
  p.SB_MakroSave->click();
  ASSERT_EQ(w.Fx.Messages.size(), 2u);
  EXPECT_EQ(w.Fx.Messages[1].Buttons, QMessageBox::Yes | QMessageBox::No);
  EXPECT_TRUE(w.Fx.FileStarts.empty());

  // The shown macro's lines edited, then the selection saved over that very file: the saved
  // objects stay, the old macro is not written back over them.
  p.LB_Makro->setCurrentRow(0); // IC/SO.lmk
  QTest::keyClicks(p.E_Makrotext1, "x");
  EXPECT_TRUE(p.Library.DescriptionsChanged());
  SelectObjekt(w.Doc(), 1, 1);
  const QString so = w.Root + "/IC/SO.lmk";
  w.Fx.FileAnswers = {so};
  p.SB_MakroSave->click();
  ASSERT_EQ(w.Fx.FileStarts.size(), 1u);
  EXPECT_TRUE(w.Fx.FileStarts[0].second.startsWith(w.Root + "/IC"));
  TMacro saved;
  ReadMacro(saved, so.toStdString(), 0);
  ASSERT_EQ(saved.Objects.size(), 1u); // the one selected pad, at the origin
  EXPECT_EQ(saved.Objects[0]->X, 0);
  EXPECT_EQ(saved.Description1, "xFuss");    // typed where the cursor stands: at the start
  EXPECT_EQ(p.Library.Objects().size(), 1u); // and it is what the preview shows

  // A new name: the list gains it and it is chosen (its name compared without letter case).
  w.Fx.FileAnswers = {w.Root + "/IC/neu"};
  p.SB_MakroSave->click();
  EXPECT_EQ(w.Listed(), (QStringList{"neu.lmk", "SO.lmk"}));
  EXPECT_EQ(p.LB_Makro->currentItem()->text(), "neu.lmk");
  EXPECT_TRUE(QFileInfo::exists(w.Root + "/IC/neu.lmk"));
}

TEST(MacroPanel, DeletingTheLastMacroSelectsTheNewLastAndAFailureIsReported) {
  TMacroWindow w;
  TMacroPanel &p = *w.Panel;
  TMacroWindow::Entry(p.MakroPopup, "LEDs")->trigger();
  ASSERT_EQ(w.Listed(), (QStringList{"L1.lmk", "L2.lmk", "L3.lmk"}));
  p.LB_Makro->setCurrentRow(2);
  w.Fx.Answers = {QMessageBox::Ok};
  p.SB_MakroDelete->click();
  ASSERT_EQ(w.Fx.Messages.size(), 1u);
  EXPECT_EQ(w.Fx.Messages[0].Title, "Platorix");
  EXPECT_EQ(w.Fx.Messages[0].Text, "Möchten Sie die Datei \"L3.lmk\" wirklich löschen?");
  EXPECT_EQ(w.Fx.Messages[0].Buttons, QMessageBox::Ok | QMessageBox::Cancel);
  EXPECT_EQ(w.Listed(), (QStringList{"L1.lmk", "L2.lmk"}));
  EXPECT_EQ(p.LB_Makro->currentRow(), 1);
  EXPECT_EQ(p.Library.FileName(), (w.Root + "/LEDs/L2.lmk").toStdString());

  // Cancel keeps the file.
  w.Fx.Answers = {QMessageBox::Cancel};
  p.SB_MakroDelete->click();
  EXPECT_TRUE(QFileInfo::exists(w.Root + "/LEDs/L2.lmk"));

  // A file that cannot be removed gives a message and the list stays as it is.
  QFile::remove(w.Root + "/LEDs/L1.lmk");
  p.LB_Makro->setCurrentRow(0);
  w.Fx.Answers = {QMessageBox::Ok, QMessageBox::Ok};
  const size_t shown = w.Fx.Messages.size();
  p.SB_MakroDelete->click();
  ASSERT_EQ(w.Fx.Messages.size(), shown + 2);
  EXPECT_EQ(w.Fx.Messages.back().Icon, QMessageBox::Warning);
  EXPECT_TRUE(w.Fx.Messages.back().Text.contains("konnte nicht gelöscht werden"));
}

TEST(MacroPanel, EnglishTexts) {
  TAppFixture fx;
  fx.SetLanguage(1);
  const QString root = fx.File("Makros");
  QDir().mkpath(root);
  WriteFootprint(root + "/X.lmk");
  auto form = fx.MakeForm();
  TMacroPanel &p = *form->MacroPanel;
  EXPECT_EQ(p.L_MakroTitle->text(), "Macros");
  EXPECT_EQ(p.SB_MakroSave->toolTip(), "Save as macro");
  EXPECT_EQ(p.PB_Makro->toolTip(), "Preview");
  p.SetRoot(root, "...");
  p.LB_Makro->setCurrentRow(0);
  fx.Answers = {QMessageBox::Cancel};
  p.SB_MakroDelete->click();
  ASSERT_EQ(fx.Messages.size(), 1u);
  EXPECT_EQ(fx.Messages[0].Text, "Delete file \"X.lmk\" ?");
  p.SB_MakroSave->click();
  EXPECT_EQ(fx.Messages.back().Title, "Savce macro");
  EXPECT_EQ(fx.Messages.back().Text, "There are no elements on the board.");
}
