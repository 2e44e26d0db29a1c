// The main window driven as a user would: start-up, files, boards, the close prompt, recent
// files, languages and the enabled state of commands.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "AppTestSupport.h"
#include "app/Dialogs.h"
#include "app/Unit1.h"
#include "files/LayoutFile.h"

namespace {
QByteArray ReadAll(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes the example document to `path`.
void WriteExample(const QString &path, int boards = 1) {
  TDocument doc;
  BuildExampleDocument(doc);
  for (int i = 1; i < boards; ++i)
    NewBoard(doc, "Extra " + std::to_string(i));
  WriteLayout(doc, path.toStdString());
}

// Accepts the board properties dialog with the given texts.
std::function<int(QDialog &)> AcceptBoard(const QString &w, const QString &h, const QString &name) {
  return [=](QDialog &d) {
    auto *dlg = qobject_cast<TL_Groesse *>(&d);
    if (!dlg)
      return int(QDialog::Rejected);
    dlg->E_Breite->setText(w);
    dlg->E_Hoehe->setText(h);
    dlg->E_Name->setText(name);
    return dlg->TryAccept() ? int(QDialog::Accepted) : int(QDialog::Rejected);
  };
}

size_t ExampleObjectCount() {
  TDocument doc;
  BuildExampleDocument(doc);
  return doc.CurObjects->size();
}

QStringList TabTexts(TForm1 &f) {
  QStringList t;
  for (int i = 0; i < f.TabControl1->count(); ++i)
    t << f.TabControl1->tabText(i);
  return t;
}
} // namespace

TEST(MainWindow, OpensTheCommandLineFileAlsoWhenItsBlankSplitIt) {
  TAppFixture fx;
  const QString path = fx.File("my board.lay");
  WriteExample(path);
  // The shell passes "…/my" and "board.lay" as two parameters.
  auto form = fx.MakeForm(QStringList{fx.File("my"), "board.lay"});
  EXPECT_EQ(form->windowTitle(), "Platorix 4.0 - [" + path + "]");
  EXPECT_EQ(form->Document().FileName, path.toStdString());
  EXPECT_EQ(form->Document().CurObjects->size(), ExampleObjectCount());
  EXPECT_FALSE(form->Document().Modified);
  EXPECT_EQ(form->History().value(0), path);
  EXPECT_TRUE(fx.Messages.empty());
  EXPECT_EQ(form->L_Groesse->text(), "80 x 50 mm");

  // The file is read while the window is shown, before any event is handled: the window's first
  // paint shows that board, not an empty default board.
  {
    TForm1 first(QStringList{path}, false);
    first.show();
    EXPECT_EQ(first.Document().FileName, path.toStdString());
    EXPECT_EQ(first.Document().CurObjects->size(), ExampleObjectCount());
  }

  // A missing command-line file is ignored silently.
  auto other = fx.MakeForm(QStringList{fx.File("nothing.lay")});
  EXPECT_EQ(other->windowTitle(), "Platorix 4.0");
  EXPECT_TRUE(fx.Messages.empty());
}

TEST(MainWindow, BoardSwitchRestoresEveryBoardsViewState) {
  TAppFixture fx;
  auto form = fx.MakeForm();
  TDocument &doc = form->Document();
  form->resize(900, 700);
  // Board 1 gets its own view state.
  doc.Cur.Zoom = 0.5;
  doc.Cur.Grid = 127.0;
  doc.Cur.GroundPlane2 = 1;
  doc.Cur.Origin = TPoint{1200, -3400};
  form->SetActiveLayer(2);
  form->ToggleLayerVisibility(4);
  emit form->BoardViewRestored();
  form->ScrollBoxEx1->horizontalScrollBar()->setValue(300);
  form->ScrollBoxEx1->verticalScrollBar()->setValue(200);
  EXPECT_EQ(doc.Cur.ScrollX, 300);
  const TBoardSettings before = doc.Cur;

  fx.OnDialog = AcceptBoard("100", "80", "Second");
  form->NeuePlatine1->trigger();
  ASSERT_EQ(doc.Boards.size(), 2u);
  EXPECT_EQ(TabTexts(*form), (QStringList{"Platine 1", "Second"}));
  EXPECT_EQ(doc.Cur.Width, 10000);
  EXPECT_EQ(doc.Cur.ActiveLayer, 3);
  EXPECT_TRUE(doc.Modified);
  EXPECT_EQ(form->L_Groesse->text(), "100 x 80 mm");

  form->TabControl1->setCurrentIndex(0);
  EXPECT_EQ(doc.CurrentBoard, 0);
  EXPECT_EQ(doc.Cur, before);
  EXPECT_EQ(form->ScrollBoxEx1->horizontalScrollBar()->value(), 300);
  EXPECT_TRUE(form->RB_Layer[1]->isChecked());
  EXPECT_FALSE(form->SB_Layer[3]->font().bold());
  EXPECT_TRUE(form->SB_Layer[0]->font().bold());
  EXPECT_EQ(form->L_Groesse->text(), "160 x 100 mm");
}

TEST(MainWindow, DeleteBoardAsksAndRefusesTheLastOne) {
  TAppFixture fx;
  auto form = fx.MakeForm();
  TDocument &doc = form->Document();
  // With one board the command is disabled; the refusal is still there when it is called.
  EXPECT_FALSE(form->Platineloeschen1->isEnabled());
  form->DeleteBoardCommand();
  ASSERT_EQ(fx.Messages.size(), 1u);
  EXPECT_EQ(fx.Messages[0].Text, "Die letzte Platine kann nicht gelöscht werden.");
  EXPECT_EQ(doc.Boards.size(), 1u);

  fx.OnDialog = [](QDialog &) { return int(QDialog::Rejected); };
  form->AddBoardCommand();
  form->AddBoardCommand();
  QApplication::processEvents(); // menus and buttons refresh from the event loop
  EXPECT_EQ(TabTexts(*form), (QStringList{"Platine 1", "Platine 2", "Platine 3"}));
  for (QAction *a : {form->Platineloeschen1, form->PlatineGanzRechts1, form->PlatineEinsLinks1})
    EXPECT_TRUE(a->isEnabled());
  // The tab row's pop-up menu offers the same board commands.
  emit form->TabControl1->customContextMenuRequested(QPoint(5, 5));
  EXPECT_TRUE(form->TabPopup->isVisible());
  EXPECT_TRUE(form->TabPopup->actions().contains(form->Platineloeschen1));
  EXPECT_TRUE(form->TabPopup->actions().contains(form->Platinennachladen1));
  form->TabPopup->hide();
  form->TabControl1->setCurrentIndex(1);
  doc.Cur.Zoom = 0.25; // the board that moves into the place keeps its own state

  fx.Messages.clear();
  fx.Answers = {QMessageBox::Cancel};
  form->Platineloeschen1->trigger();
  ASSERT_EQ(fx.Messages.size(), 1u);
  EXPECT_EQ(fx.Messages[0].Text, "Möchten Sie die Platine \"Platine 2\" wirklich löschen?");
  EXPECT_EQ(fx.Messages[0].Buttons, QMessageBox::Ok | QMessageBox::Cancel);
  EXPECT_EQ(doc.Boards.size(), 3u);

  fx.Answers = {QMessageBox::Ok};
  form->Platineloeschen1->trigger();
  EXPECT_EQ(TabTexts(*form), (QStringList{"Platine 1", "Platine 3"}));
  EXPECT_EQ(doc.CurrentBoard, 1);
  EXPECT_EQ(form->TabControl1->currentIndex(), 1);
  EXPECT_DOUBLE_EQ(doc.Cur.Zoom, 0.1);
}

TEST(MainWindow, ReorderCommandsMoveTheCurrentBoard) {
  TAppFixture fx;
  auto form = fx.MakeForm();
  TDocument &doc = form->Document();
  form->AddBoardCommand();
  form->AddBoardCommand();
  form->TabControl1->setCurrentIndex(0);
  QApplication::processEvents();
  doc.Cur.Zoom = 0.3;
  doc.Modified = false;
  struct Step {
    QAction *action;
    QStringList tabs;
    int current;
  };
  const std::vector<Step> steps = {
      {form->PlatineEinsLinks1, {"Platine 1", "Platine 2", "Platine 3"}, 0}, // already first
      {form->PlatineGanzRechts1, {"Platine 2", "Platine 3", "Platine 1"}, 2},
      {form->PlatineEinsRechts1, {"Platine 2", "Platine 3", "Platine 1"}, 2}, // already last
      {form->PlatineEinsLinks1, {"Platine 2", "Platine 1", "Platine 3"}, 1},
      {form->PlatineGanzLinks1, {"Platine 1", "Platine 2", "Platine 3"}, 0},
      {form->PlatineEinsRechts1, {"Platine 2", "Platine 1", "Platine 3"}, 1},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    steps[i].action->trigger();
    QApplication::processEvents();
    EXPECT_EQ(TabTexts(*form), steps[i].tabs) << "step " << i;
    EXPECT_EQ(doc.CurrentBoard, steps[i].current) << "step " << i;
    EXPECT_EQ(form->TabControl1->currentIndex(), steps[i].current) << "step " << i;
    EXPECT_DOUBLE_EQ(doc.Cur.Zoom, 0.3) << "step " << i;
    // A move at the end changes nothing, not even the modified flag.
    if (i == 0)
      EXPECT_FALSE(doc.Modified);
  }
  EXPECT_TRUE(doc.Modified);
}

TEST(MainWindow, BoardPropertiesAcceptWholeMillimetresFrom1To300) {
  TAppFixture fx;
  auto form = fx.MakeForm();
  TDocument &doc = form->Document();
  struct Case {
    QString w, h;
    bool accepted;
  } cases[] = {{"300", "1", true},    {"1", "300", true},     {"0", "100", false},
               {"301", "100", false}, {"12.5", "100", false}, {"abc", "100", false},
               {"100", "", false},    {"100", "-5", false}};
  for (const Case &c : cases) {
    doc.Cur.Width = 16000;
    doc.Cur.Height = 10000;
    doc.Modified = false;
    fx.Messages.clear();
    bool stayedOpen = false;
    fx.OnDialog = [&](QDialog &d) {
      auto &dlg = static_cast<TL_Groesse &>(d);
      EXPECT_EQ(dlg.E_Breite->text(), "160");
      dlg.E_Breite->setText(c.w);
      dlg.E_Hoehe->setText(c.h);
      dlg.E_Name->setText("Renamed");
      dlg.setResult(-1);
      if (dlg.TryAccept())
        return int(QDialog::Accepted);
      stayedOpen = dlg.result() == -1;
      return int(QDialog::Rejected); // the user gives up with Cancel
    };
    form->Platineeinrichten1->trigger();
    if (c.accepted) {
      EXPECT_EQ(doc.Cur.Width, c.w.toInt() * 100) << c.w.toStdString();
      EXPECT_EQ(doc.Cur.Height, c.h.toInt() * 100);
      EXPECT_EQ(form->TabControl1->tabText(0), "Renamed");
      EXPECT_TRUE(doc.Modified);
      EXPECT_TRUE(fx.Messages.empty());
    } else {
      ASSERT_EQ(fx.Messages.size(), 1u) << c.w.toStdString() << " x " << c.h.toStdString();
      EXPECT_EQ(fx.Messages[0].Text, "Der Wert muß zwischen 1..300 mm liegen.");
      EXPECT_EQ(fx.Messages[0].Icon, QMessageBox::Information);
      EXPECT_TRUE(stayedOpen);
      EXPECT_EQ(doc.Cur.Width, 16000);
      EXPECT_FALSE(doc.Modified);
    }
    form->TabControl1->setTabText(0, "Platine 1");
    doc.Current()->Name = "Platine 1";
  }
}

TEST(MainWindow, SaveAndReopenGiveTheSameDocument) {
  TAppFixture fx;
  const QString source = fx.File("example.lay");
  WriteExample(source, 2);
  auto form = fx.MakeForm({source});
  ASSERT_EQ(form->Document().Boards.size(), 2u);
  const QString copy = fx.File("copy.lay");
  fx.FileAnswers = {fx.File("copy")}; // the default extension is added
  ASSERT_TRUE(form->SaveLayoutAs());
  EXPECT_EQ(form->Document().FileName, copy.toStdString());
  EXPECT_EQ(form->windowTitle(), "Platorix 4.0 - [" + copy + "]");
  EXPECT_FALSE(form->Document().Modified);

  auto again = fx.MakeForm({copy});
  const QString copy2 = fx.File("copy2.lay");
  fx.FileAnswers = {copy2};
  ASSERT_TRUE(again->SaveLayoutAs());
  EXPECT_EQ(ReadAll(copy), ReadAll(copy2));
  EXPECT_EQ(ReadAll(copy), ReadAll(source));
}

TEST(MainWindow, ImportAppendsBoardsAndKeepsTheDocumentsIdentity) {
  TAppFixture fx;
  const QString a = fx.File("a.lay"), b = fx.File("b.lay");
  WriteExample(a, 3);
  WriteExample(b, 2);
  auto form = fx.MakeForm({a});
  TDocument &doc = form->Document();
  form->TabControl1->setCurrentIndex(1);
  doc.ProjectTitle = "Mine";
  doc.Modified = false;
  fx.FileAnswers = {b};
  form->Platinennachladen1->trigger();
  EXPECT_EQ(TabTexts(*form),
            (QStringList{"Platine 1", "Extra 1", "Extra 2", "Platine 1", "Extra 1"}));
  EXPECT_EQ(doc.CurrentBoard, 1);
  EXPECT_EQ(doc.ProjectTitle, "Mine");
  EXPECT_EQ(doc.FileName, a.toStdString());
  EXPECT_TRUE(doc.Modified);
  EXPECT_TRUE(form->Platineloeschen1->isEnabled());
}

TEST(MainWindow, ClosePromptYesNoCancel) {
  TAppFixture fx;
  const QString path = fx.File("board.lay");
  WriteExample(path);
  const QByteArray original = ReadAll(path);
  struct Case {
    QMessageBox::StandardButton answer;
    bool closes;
    bool saved;
  } cases[] = {{QMessageBox::Cancel, false, false},
               {QMessageBox::No, true, false},
               {QMessageBox::Yes, true, true}};
  for (const Case &c : cases) {
    WriteExample(path);
    auto form = fx.MakeForm({path});
    form->Document().Cur.Width = 12300; // an unsaved change
    form->Document().Modified = true;
    fx.Messages.clear();
    fx.Answers = {c.answer};
    EXPECT_EQ(form->close(), c.closes);
    ASSERT_EQ(fx.Messages.size(), 1u);
    EXPECT_EQ(fx.Messages[0].Text, "Möchten Sie das aktuelle Layout speichern ?");
    EXPECT_EQ(fx.Messages[0].Buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(ReadAll(path) != original, c.saved);
    if (!c.closes)
      EXPECT_TRUE(form->isVisible());
  }
  // An unmodified document closes without asking.
  auto form = fx.MakeForm({path});
  fx.Messages.clear();
  EXPECT_TRUE(form->close());
  EXPECT_TRUE(fx.Messages.empty());
}

TEST(MainWindow, SavePromptWithoutFileNameAsksForOneAndStaysWhenCancelled) {
  TAppFixture fx;
  auto form = fx.MakeForm();
  form->Document().Modified = true;
  fx.Answers = {QMessageBox::Yes};
  fx.FileAnswers = {QString()}; // cancels the save dialog
  EXPECT_FALSE(form->close());
  EXPECT_TRUE(form->Document().Modified);
}

TEST(MainWindow, RecentFilesKeepOrderAndSkipBackups) {
  TAppFixture fx;
  const QString f1 = fx.File("one.lay"), f2 = fx.File("two.lay"), f3 = fx.File("three.lay"),
                bak = fx.File("one.bak");
  for (const QString &p : {f1, f2, f3, bak})
    WriteExample(p);
  auto form = fx.MakeForm();
  EXPECT_FALSE(form->HistoryItem[0]->isVisible());
  EXPECT_FALSE(form->HistorySeparator->isVisible());
  for (const QString &p : {f1, f2, f3, bak, f1})
    ASSERT_TRUE(form->OpenLayout(p));
  EXPECT_EQ(form->History(), (QStringList{f3, f2, f1, QString()}));
  EXPECT_EQ(form->HistoryItem[0]->text(), "&1 three.lay");
  EXPECT_TRUE(form->HistoryItem[2]->isVisible());
  EXPECT_FALSE(form->HistoryItem[3]->isVisible());
  EXPECT_TRUE(form->HistorySeparator->isVisible());
  QSettings ini(fx.File("PLATRX40.INI"), QSettings::IniFormat);
  EXPECT_EQ(ini.value("History/D1").toString(), f3);
  EXPECT_EQ(ini.value("History/D3").toString(), f1);

  // Choosing an entry opens it; a vanished file is reported.
  form->HistoryItem[2]->trigger();
  EXPECT_EQ(form->Document().FileName, f1.toStdString());
  QFile::remove(f2);
  fx.Messages.clear();
  form->HistoryItem[1]->trigger();
  ASSERT_EQ(fx.Messages.size(), 1u);
  EXPECT_EQ(fx.Messages[0].Text, "Datei nicht gefunden");
  EXPECT_EQ(fx.Messages[0].Title, "Öffnen");
  EXPECT_EQ(form->Document().FileName, f1.toStdString());

  // The list survives a restart.
  form.reset();
  auto next = fx.MakeForm();
  EXPECT_EQ(next->History().value(0), f3);
  EXPECT_TRUE(next->HistoryItem[0]->isVisible());
}

TEST(MainWindow, DamagedOrForeignFilesLeaveTheDocumentUntouched) {
  TAppFixture fx;
  const QString good = fx.File("good.lay");
  WriteExample(good, 2);
  QByteArray bytes = ReadAll(good);
  const QString damaged = fx.File("damaged.lay"), foreign = fx.File("notes.lay"),
                future = fx.File("future.lay");
  QFile d(damaged);
  ASSERT_TRUE(d.open(QIODevice::WriteOnly));
  d.write(bytes.left(bytes.size() / 2));
  d.close();
  QFile n(foreign);
  ASSERT_TRUE(n.open(QIODevice::WriteOnly));
  n.write("just some text");
  n.close();
  QByteArray next = bytes;
  next[0] = 5; // one more than the newest version
  QFile fu(future);
  ASSERT_TRUE(fu.open(QIODevice::WriteOnly));
  fu.write(next);
  fu.close();

  auto form = fx.MakeForm({fx.File("good.lay")});
  TDocument &doc = form->Document();
  form->TabControl1->setCurrentIndex(0);
  doc.Cur.Zoom = 0.2;
  doc.Modified = true;
  for (const QString &p : {damaged, foreign, future}) {
    fx.Messages.clear();
    fx.Answers = {QMessageBox::No};
    EXPECT_FALSE(form->OpenLayout(p)) << p.toStdString();
    ASSERT_FALSE(fx.Messages.empty());
    const TMessage &m = fx.Messages.back();
    EXPECT_EQ(m.Icon, QMessageBox::Critical);
    EXPECT_EQ(m.Title, "Öffnen");
    if (p != damaged)
      EXPECT_EQ(m.Text, "\"" + QFileInfo(p).fileName() + "\" ist keine Platorix Datei.");
    else
      EXPECT_TRUE(m.Text.contains("damaged.lay")) << m.Text.toStdString();
    EXPECT_EQ(doc.Boards.size(), 2u);
    EXPECT_EQ(doc.CurrentBoard, 0);
    EXPECT_EQ(doc.CurObjects->size(), ExampleObjectCount());
    EXPECT_DOUBLE_EQ(doc.Cur.Zoom, 0.2);
    EXPECT_EQ(doc.FileName, good.toStdString());
    EXPECT_TRUE(doc.Modified);
    EXPECT_EQ(form->TabControl1->count(), 2);
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(MainWindow, FailedSaveKeepsTheOldFileAndSaysWhy) {
  TAppFixture fx;
  const QString path = fx.File("keep.lay");
  WriteExample(path);
  const QByteArray original = ReadAll(path);
  auto form = fx.MakeForm({path});
  form->Document().Cur.Width = 9900;
  form->Document().Modified = true;
  // A target in a folder that does not exist cannot be written.
  const QString bad = fx.File("missing/dir/x.lay");
  EXPECT_FALSE(form->WriteLayoutTo(bad));
  ASSERT_EQ(fx.Messages.size(), 1u);
  EXPECT_EQ(fx.Messages[0].Icon, QMessageBox::Critical);
  EXPECT_TRUE(fx.Messages[0].Text.contains(bad));
  EXPECT_TRUE(form->Document().Modified);
  EXPECT_EQ(ReadAll(path), original);
}

TEST(MainWindow, OlderFilesAreZoomedToFitAndWarnedAbout) {
  TAppFixture fx;
  // Version 2: header, width, height, no objects.
  QByteArray v2;
  v2.append(char(2)).append(char(0x33)).append(char(0xAA)).append(char(0xFF));
  auto i32 = [&v2](int32_t v) {
    for (int i = 0; i < 4; ++i)
      v2.append(char((v >> (8 * i)) & 0xFF));
  };
  i32(16000);
  i32(10000);
  v2.append(char(0)).append(char(0));
  const QString path = fx.File("old.lay");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(v2);
  f.close();
  auto form = fx.MakeForm();
  form->resize(1000, 800);
  QTest::qWait(10);
  ASSERT_TRUE(form->OpenLayout(path));
  const QSize vp = form->ScrollBoxEx1->viewport()->size();
  const double expected = std::min((vp.width() - 10) / 16000.0, (vp.height() - 10) / 10000.0);
  EXPECT_NEAR(form->Document().Cur.Zoom, expected, 1e-9);
  ASSERT_EQ(fx.Messages.size(), 1u);
  EXPECT_EQ(fx.Messages[0].Icon, QMessageBox::Warning);
  EXPECT_TRUE(fx.Messages[0].Text.startsWith("Dieses Layout wurde mit einer älteren Version"));
  EXPECT_EQ(form->TabControl1->tabText(0), "Platine 1");
}

TEST(MainWindow, NewDocumentStartsCleanAfterThePrompt) {
  TAppFixture fx;
  const QString path = fx.File("a.lay");
  WriteExample(path, 2);
  auto form = fx.MakeForm({path});
  form->Document().Modified = true;
  fx.Answers = {QMessageBox::No};
  fx.OnDialog = AcceptBoard("50", "40", "Fresh");
  form->Neu1->trigger();
  TDocument &doc = form->Document();
  EXPECT_EQ(TabTexts(*form), QStringList{"Fresh"});
  EXPECT_EQ(doc.Cur.Width, 5000);
  EXPECT_TRUE(doc.FileName.empty());
  EXPECT_TRUE(doc.CurObjects->empty());
  EXPECT_FALSE(doc.Modified);
  EXPECT_EQ(form->windowTitle(), "Platorix 4.0");
  QApplication::processEvents();
  EXPECT_FALSE(form->Platineloeschen1->isEnabled());
}

TEST(MainWindow, LayerKeysFollowTheActiveAndVisibleRules) {
  TAppFixture fx;
  const QString path = fx.File("a.lay");
  WriteExample(path);
  auto form = fx.MakeForm({path});
  TDocument &doc = form->Document();
  for (auto &o : *doc.CurObjects)
    o->Selected = 1;
  QWidget *area = form->ScrollBoxEx1;
  // F5 hides K1 and deselects the whole board.
  QTest::keyClick(area, Qt::Key_F5);
  EXPECT_EQ(doc.Cur.LayerVisible[0], 0);
  EXPECT_FALSE(form->SB_Layer[0]->font().bold());
  for (auto &o : *doc.CurObjects)
    EXPECT_EQ(o->Selected, 0);
  // F1 on the hidden K1 shows it and makes it active.
  QTest::keyClick(area, Qt::Key_F1);
  EXPECT_EQ(doc.Cur.ActiveLayer, 1);
  EXPECT_EQ(doc.Cur.LayerVisible[0], 1);
  EXPECT_TRUE(form->RB_Layer[0]->isChecked());
  EXPECT_TRUE(form->AktivLayer[0]->isChecked());
  // F5 on the active layer does nothing; F8 toggles B2 twice.
  QTest::keyClick(area, Qt::Key_F5);
  EXPECT_EQ(doc.Cur.LayerVisible[0], 1);
  QTest::keyClick(area, Qt::Key_F8);
  EXPECT_EQ(doc.Cur.LayerVisible[3], 0);
  EXPECT_FALSE(form->SichtbarLayer[3]->isChecked());
  QTest::keyClick(area, Qt::Key_F8);
  EXPECT_EQ(doc.Cur.LayerVisible[3], 1);
  // Keys reach the layer rules also from the drawing area inside the scroll box.
  QTest::keyClick(form->PaintBox1, Qt::Key_F6);
  EXPECT_EQ(doc.Cur.LayerVisible[1], 0);
  QTest::keyClick(form->PaintBox1, Qt::Key_F6);
  EXPECT_EQ(doc.Cur.LayerVisible[1], 1);
  // The radio buttons and the visibility buttons do the same.
  form->RB_Layer[3]->click();
  EXPECT_EQ(doc.Cur.ActiveLayer, 4);
  form->SB_Layer[3]->click();
  EXPECT_EQ(doc.Cur.LayerVisible[3], 1);
  form->SB_Layer[1]->click();
  EXPECT_EQ(doc.Cur.LayerVisible[1], 0);
}

TEST(MainWindow, EnglishCaptionsWithLanguageOne) {
  struct Case {
    int language; // -1: no language file
    QString file, board, properties, exit, title, tab, active;
  } cases[] = {
      {-1, "&Datei", "&Platine", "Platine &einrichten...", "&Beenden", "Layout", "Platine 1",
       "aktiv"},
      {0, "&Datei", "&Platine", "Platine &einrichten...", "&Beenden", "Layout", "Platine 1",
       "aktiv"},
      {1, "&File", "&Board", "&Properties...", "E&xit", "Board properties", "Board 1", "active"},
      {7, "&Datei", "&Platine", "Platine &einrichten...", "&Beenden", "Layout", "Platine 1",
       "aktiv"},
  };
  for (const Case &c : cases) {
    TAppFixture fx;
    if (c.language >= 0)
      fx.SetLanguage(c.language);
    auto form = fx.MakeForm();
    EXPECT_EQ(form->MenuDatei->title(), c.file) << c.language;
    EXPECT_EQ(form->MenuPlatine->title(), c.board);
    EXPECT_EQ(form->Platineeinrichten1->text(), c.properties);
    EXPECT_EQ(form->Beenden1->text(), c.exit);
    EXPECT_EQ(form->TabControl1->tabText(0), c.tab);
    EXPECT_EQ(form->L_Aktiv->text(), c.active);
    QString dialogTitle;
    fx.OnDialog = [&](QDialog &d) {
      dialogTitle = d.windowTitle();
      return int(QDialog::Rejected);
    };
    form->Platineeinrichten1->trigger();
    EXPECT_EQ(dialogTitle, c.title);
    if (c.language == 1) {
      EXPECT_EQ(form->SB_Standard->text(), "Edit");
      EXPECT_EQ(form->SB_Connect->toolTip(), "Connections");
      EXPECT_EQ(form->SB_Connect->statusTip(), "Draw rubberbands to mark connections");
      EXPECT_EQ(form->RB_Layer[0]->text(), "C1");
      form->DeleteBoardCommand();
      ASSERT_EQ(fx.Messages.size(), 1u);
      EXPECT_EQ(fx.Messages[0].Text, "A project must at least contains one board.");
    }
  }
}

TEST(MainWindow, ShellCommandsAreEnabledAndHelpWaitsForAHelpFile) {
  TAppFixture fx;
  auto form = fx.MakeForm();
  EXPECT_FALSE(form->Hilfethemen1->isEnabled());
  {
    QFile help(fx.File("PLATRX40.CHM"));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
  }
  EXPECT_TRUE(fx.MakeForm()->Hilfethemen1->isEnabled());
  for (QAction *a : {form->Neu1, form->Oeffnen1, form->Speichern1, form->Speichernunter1,
                     form->NeuePlatine1, form->Platineeinrichten1, form->Platinennachladen1,
                     form->Projektinfo1, form->Info1, form->Autospeichern1})
    EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
  // A connected command follows the document.
  form->RefreshUiState();
  EXPECT_FALSE(form->Allesmarkieren1->isEnabled());
  form->Document().CurObjects->push_back(NewSmdPad({100, -100}, 90, 180, 1));
  form->RefreshUiState();
  EXPECT_TRUE(form->Allesmarkieren1->isEnabled());
}

TEST(MainWindow, LargeFileIsReadUnderTheWaitCursor) {
  TAppFixture fx;
  TDocument big;
  InitDocument(big);
  for (int i = 0; i < 100000; ++i)
    big.CurObjects->push_back(NewSmdPad({100 + (i % 300) * 50, -100 - (i / 300) * 25}, 20, 20, 1));
  const QString path = fx.File("big.lay");
  WriteLayout(big, path.toStdString());
  auto form = fx.MakeForm();
  // Events still run once the wait cursor is up, before the read starts.
  bool sawWaitCursor = false;
  QTimer::singleShot(0, form.get(), [&] {
    sawWaitCursor =
        QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
  });
  ASSERT_TRUE(form->OpenLayout(path));
  EXPECT_TRUE(sawWaitCursor);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(form->Document().CurObjects->size(), 100000u);
}

TEST(MainWindow, RecentFileNamesShowTheirAmpersands) {
  TAppFixture fx;
  const QString path = fx.File("R&D board.lay");
  WriteExample(path);
  auto form = fx.MakeForm();
  ASSERT_TRUE(form->OpenLayout(path));
  // "&&" shows one ampersand; only the number is the accelerator.
  EXPECT_EQ(form->HistoryItem[0]->text(), "&1 R&&D board.lay");
  EXPECT_EQ(form->History().value(0), path);
  form->Document().Modified = false;
  form->HistoryItem[0]->trigger();
  EXPECT_EQ(form->Document().FileName, path.toStdString());
}

TEST(MainWindow, F12TogglesThroughPlatingFromTheDrawingArea) {
  TAppFixture fx;
  auto form = fx.MakeForm();
  form->activateWindow();
  form->ScrollBoxEx1->setFocus();
  QAction *plating = form->Durchkontaktierung1;
  plating->setEnabled(true);
  int triggered = 0;
  QObject::connect(plating, &QAction::triggered, [&] { ++triggered; });
  const bool before = plating->isChecked();
  QTest::keyClick(form->ScrollBoxEx1, Qt::Key_F12);
  EXPECT_EQ(triggered, 1);
  EXPECT_NE(plating->isChecked(), before);
  QTest::keyClick(form->PaintBox1, Qt::Key_F12);
  EXPECT_EQ(triggered, 2);
  EXPECT_EQ(plating->isChecked(), before);
}

TEST(MainWindow, HidingALayerFromTheMenuRefreshesTheSelectionCommands) {
  TAppFixture fx;
  auto form = fx.MakeForm();
  TObjektList &list = *form->Document().CurObjects;
  list.push_back(NewSmdPad({100, -100}, 90, 180, 4));
  list.back()->Selected = 1;
  form->RefreshUiState();
  ASSERT_TRUE(form->Kopieren1->isEnabled());
  form->SichtbarLayer[3]->trigger(); // hides B2
  QApplication::processEvents();
  EXPECT_EQ(form->Document().Cur.LayerVisible[3], 0);
  EXPECT_EQ(list.back()->Selected, 0);
  EXPECT_FALSE(form->Kopieren1->isEnabled());
}

TEST(MainWindow, GridButtonClickOpenedNoMenuAndTheMenuMarkedNoGrid) {
  TAppFixture fx;
  auto form = fx.MakeForm();
  auto *button = form->findChild<QToolButton *>("SB_RasterButton");
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->isEnabled());
  form->show();
  // The menu runs its own event loop: look at it from there, then close it.
  QWidget *shown = nullptr;
  std::vector<bool> marks;
  QTimer::singleShot(0, form.get(), [&] {
    shown = QApplication::activePopupWidget();
    for (QAction *a : form->FixedGrid)
      marks.push_back(a->isChecked());
    if (shown)
      shown->close();
  });
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(shown, form->RasterPopup);
  // The current grid, 2.54 mm, carries the check mark, and only it.
  EXPECT_EQ(marks, (std::vector<bool>{false, false, false, false, false, true, false}));
}

TEST(MainWindow, ToolBarZoomButtonOpenedNoZoomCommands) {
  TAppFixture fx;
  auto form = fx.MakeForm();
  auto *button = qobject_cast<QToolButton *>(form->ToolBar1->widgetForAction(form->TB_Zoom));
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->isEnabled());
  form->show();
  QWidget *shown = nullptr;
  bool boardZoomEnabled = false;
  QTimer::singleShot(0, form.get(), [&] {
    shown = QApplication::activePopupWidget();
    boardZoomEnabled = form->TB_ZoomPlatine->isEnabled();
    if (shown)
      shown->close();
  });
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(shown, form->TB_Zoom->menu());
  EXPECT_TRUE(boardZoomEnabled);
}

// The window destroyed while shown and active (the program's end): its parts' event filters
// (the macro panel's on the drawing area) use the window's members, so no event of the window
// (its deactivation, the focus leaving, the hiding) may reach a part once the window's own
// destructor has run. The part's own destruction comes last of all.
TEST(MainWindow, DestroyedWhileShownItsPartsSeeNoEventOfAWindowAlreadyGone) {
  class TWatch : public QObject {
  public:
    std::vector<int> Late; // event types seen with the window no longer whole
    bool eventFilter(QObject *watched, QEvent *e) override {
      if (e->type() != QEvent::Destroy &&
          !qobject_cast<TForm1 *>(static_cast<QWidget *>(watched)->window()))
        Late.push_back(int(e->type()));
      return false;
    }
  } watch;
  TAppFixture fx;
  auto form = fx.MakeForm();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  ASSERT_NE(form->PaintBox1, nullptr);
  form->PaintBox1->setFocus();
  form->PaintBox1->installEventFilter(&watch);
  form.reset();
  EXPECT_EQ(watch.Late, std::vector<int>{});
}
