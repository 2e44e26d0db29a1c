#include "app/Texts.h"

#include "model/CodePage.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>
#include <QWidget>

namespace {
// Qt's own dialogs (file, colour, print, message boxes, the edit fields' context menus) speak
// the interface language through Qt's translation catalogue of that language. English is Qt's
// own language: no catalogue then, whatever the desktop's locale.
void LoadQtTranslations(int language) {
  static QTranslator *installed = nullptr;
  static int installedLanguage = -1;
  if (!QCoreApplication::instance() || installedLanguage == language)
    return;
  if (installed) {
    QCoreApplication::removeTranslator(installed);
    delete installed;
    installed = nullptr;
  }
  installedLanguage = language;
  if (language == 1)
    return;
  auto *translator = new QTranslator;
  if (translator->load(QStringLiteral("qtbase_de"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
    installed = translator;
  } else {
    delete translator;
  }
}
} // namespace

namespace Texts {
int Language = 0;
void SetLanguage(int language) {
  Language = language == 1 ? 1 : 0;
  LoadQtTranslations(Language);
}
} // namespace Texts

QString Pick(const TBiText &text) { return QString::fromStdString(text.Pick(Texts::Language)); }

void SplitHint(const QString &hint, QString &tip, QString &status) {
  int bar = hint.indexOf('|');
  if (bar < 0) {
    tip = hint;
    status = hint;
    return;
  }
  tip = hint.left(bar);
  status = hint.mid(bar + 1);
}

void SetHint(QAction *action, const QString &hint) {
  QString tip, status;
  SplitHint(hint, tip, status);
  // An action without tooltip falls back to its caption; a blank keeps the tooltip empty.
  action->setToolTip(tip.isEmpty() ? QString(" ") : tip);
  action->setStatusTip(status);
  action->setProperty("noTip", tip.isEmpty());
}

void SetHint(QWidget *widget, const QString &hint) {
  QString tip, status;
  SplitHint(hint, tip, status);
  widget->setToolTip(tip);
  widget->setStatusTip(status);
}

QString FromAnsi(const std::string &bytes) { return QString::fromStdString(Cp1252ToUtf8(bytes)); }

std::string ToAnsi(const QString &text) { return Utf8ToCp1252(text.toStdString()); }

namespace Msg {
QString Title() { return "Platorix"; }
QString SaveTitle() { return Tx("Speichern", "Save"); }
QString SaveChanges() { return Tx("Möchten Sie das aktuelle Layout speichern ?", "Save changes?"); }
QString BoardSizeRange() {
  return Tx("Der Wert muß zwischen 1..300 mm liegen.", "Please enter values from 1 mm to 300 mm.");
}
QString LastBoard() {
  return Tx("Die letzte Platine kann nicht gelöscht werden.",
            "A project must at least contains one board.");
}
QString SaveFailed(const QString &path, const QString &reason) {
  return Tx("Das Layout konnte nicht gespeichert werden:\n", "The layout could not be saved:\n") +
         path + "\n\n" + reason + "\n\n" +
         Tx("Die bisherige Datei bleibt unverändert.", "The previous file is unchanged.");
}
} // namespace Msg
