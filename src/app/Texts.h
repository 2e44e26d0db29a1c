#pragma once
// Interface language and the bilingual texts of the shell.
//
// The language byte is read once at start-up (0 German, 1 English) and chosen at every place a
// caption, hint or message is built. A hint may carry two parts separated by '|': the short part
// is the tooltip, the long part is shown in the status hint label.

#include <QString>
#include <string>

#include "model/BiText.h"

class QAction;
class QWidget;

namespace Texts {
// 0 German, 1 English. Set once before the main window is built; Qt's own dialogs then speak the
// same language.
extern int Language;
void SetLanguage(int language);
} // namespace Texts

// The text of the current language.
inline QString Tx(const char *de, const char *en) {
  return QString::fromUtf8(Texts::Language == 1 ? en : de);
}
QString Pick(const TBiText &text);

// Splits "short|long": tooltip and status text. Without a bar both are the whole text; an empty
// short part gives no tooltip.
void SplitHint(const QString &hint, QString &tip, QString &status);
void SetHint(QAction *action, const QString &hint);
void SetHint(QWidget *widget, const QString &hint);

// Windows-1252 bytes of the layout files <-> QString (0x80..0x9F differ from Latin-1).
QString FromAnsi(const std::string &bytes);
std::string ToAnsi(const QString &text);

namespace Msg {
QString Title(); // "Platorix"
QString SaveTitle();
QString SaveChanges();
QString BoardSizeRange();
QString LastBoard();
QString SaveFailed(const QString &path, const QString &reason);
} // namespace Msg
