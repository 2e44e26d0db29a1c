// The message boxes of the shell with their exact texts, titles, icons and buttons in German and
// English.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QSettings>

#include "AppTestSupport.h"
#include "app/Dialogs.h"
#include "app/Unit1.h"
#include "files/LayoutFile.h"

namespace {
void WriteBytes(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// A version-2 file: header, width, height and no objects.
QByteArray Version2File() {
  QByteArray v2("\x02\x33\xAA\xFF", 4);
  for (int32_t v : {16000, 10000})
    for (int i = 0; i < 4; ++i)
      v2.append(char((v >> (8 * i)) & 0xFF));
  v2.append(char(0)).append(char(0));
  return v2;
}

struct TMessageCase {
  const char *name;
  std::function<void(TAppFixture &, TForm1 &)> provoke;
  QMessageBox::Icon icon;
  QMessageBox::StandardButtons buttons;
  QString title[2]; // German, English
  QString text[2];
};

const TMessageCase kMessages[] = {
    {"open: chosen file missing",
     [](TAppFixture &fx, TForm1 &f) {
       fx.FileAnswers = {fx.File("gone.lay")};
       f.Oeffnen1->trigger();
     },
     QMessageBox::Warning,
     QMessageBox::Ok,
     {"Öffnen", "Open"},
     {"Datei nicht gefunden", "File not found!"}},
    {"recent file missing",
     [](TAppFixture &, TForm1 &f) { f.HistoryItem[0]->trigger(); },
     QMessageBox::Warning,
     QMessageBox::Ok,
     {"Öffnen", "Open"},
     {"Datei nicht gefunden", "File not found"}},
    {"not a layout file",
     [](TAppFixture &fx, TForm1 &f) {
       WriteBytes(fx.File("notes.lay"), "just text");
       f.OpenLayout(fx.File("notes.lay"));
     },
     QMessageBox::Critical,
     QMessageBox::Ok,
     {"Öffnen", "Open"},
     {"\"notes.lay\" ist keine Platorix Datei.", "\"notes.lay\" is not a Platorix file."}},
    {"save prompt",
     [](TAppFixture &fx, TForm1 &f) {
       f.Document().Modified = true;
       fx.Answers = {QMessageBox::Cancel};
       f.Neu1->trigger();
     },
     QMessageBox::Question,
     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
     {"Platorix", "Platorix"},
     {"Möchten Sie das aktuelle Layout speichern ?", "Save changes?"}},
    {"delete board question",
     [](TAppFixture &fx, TForm1 &f) {
       f.AddBoardCommand();           // the properties dialog is cancelled
       QApplication::processEvents(); // the board commands are enabled from the event loop
       fx.Messages.clear();
       fx.Answers = {QMessageBox::Cancel};
       f.Platineloeschen1->trigger();
     },
     QMessageBox::Question,
     QMessageBox::Ok | QMessageBox::Cancel,
     {"Platorix", "Platorix"},
     {"Möchten Sie die Platine \"Platine 2\" wirklich löschen?", "Delete board \"Board 2\" ?"}},
    {"last board",
     [](TAppFixture &, TForm1 &f) { f.DeleteBoardCommand(); },
     QMessageBox::Information,
     QMessageBox::Ok,
     {"Platorix", "Platorix"},
     {"Die letzte Platine kann nicht gelöscht werden.",
      "A project must at least contains one board."}},
    {"board size out of range",
     [](TAppFixture &fx, TForm1 &f) {
       fx.OnDialog = [](QDialog &d) {
         auto &dlg = static_cast<TL_Groesse &>(d);
         dlg.E_Breite->setText("301");
         dlg.TryAccept();
         return int(QDialog::Rejected);
       };
       f.Platineeinrichten1->trigger();
     },
     QMessageBox::Information,
     QMessageBox::Ok,
     {"Platorix", "Platorix"},
     {"Der Wert muß zwischen 1..300 mm liegen.", "Please enter values from 1 mm to 300 mm."}},
    {"older version",
     [](TAppFixture &fx, TForm1 &f) {
       WriteBytes(fx.File("old.lay"), Version2File());
       f.OpenLayout(fx.File("old.lay"));
     },
     QMessageBox::Warning,
     QMessageBox::Ok,
     {"Platorix", "Platorix"},
     {"Dieses Layout wurde mit einer älteren Version erstellt.\n\nDie Elemente auf den Kupferlayer "
      "K1 und K2 werden automatisch getauscht,\num sich an die neue Layerzuordnung anzupassen.",
      "This layout was create with an older version.\n\nThe elements on the copper-layer C1 and "
      "C2 will be exchanged,\nbecause of the new layer-structure."}},
};
} // namespace

TEST(Messages, TextTitleIconAndButtonsInBothLanguages) {
  for (const TMessageCase &c : kMessages) {
    for (int language : {0, 1}) {
      TAppFixture fx;
      fx.SetLanguage(language);
      {
        // A recent file that has gone since.
        QSettings ini(fx.File("PLATRX40.INI"), QSettings::IniFormat);
        ini.setValue("History/D1", fx.File("vanished.lay"));
      }
      auto form = fx.MakeForm();
      fx.Messages.clear();
      c.provoke(fx, *form);
      ASSERT_FALSE(fx.Messages.empty()) << c.name << ", language " << language;
      const TMessage &m = fx.Messages.front();
      EXPECT_EQ(m.Text, c.text[language]) << c.name << ", language " << language;
      EXPECT_EQ(m.Title, c.title[language]) << c.name << ", language " << language;
      EXPECT_EQ(m.Icon, c.icon) << c.name;
      EXPECT_EQ(m.Buttons, c.buttons) << c.name;
    }
  }
}
