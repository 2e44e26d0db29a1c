#pragma once
// Message boxes and file dialogs of the shell, with hooks so tests can answer them.

#include <QMessageBox>
#include <QString>
#include <functional>

class QDialog;
class QUrl;
class QWidget;

struct TMessage {
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
  QString Title;
  QString Text;
  QMessageBox::StandardButtons Buttons = QMessageBox::Ok;
};

namespace Dialogs {
// When set, message boxes are not shown: the hook receives the message and returns the answer.
extern std::function<QMessageBox::StandardButton(const TMessage &)> MessageHook;
// When set, file dialogs are not shown: the hook returns the chosen path (empty = cancelled).
// save is true for the save dialog; start is the folder the dialog starts in, or a path in it
// whose file name the dialog proposes.
extern std::function<QString(bool save, const QString &start, const QString &filter)> FileHook;
// When set, modal dialogs are not run: the hook gets the dialog and returns its result code.
extern std::function<int(QDialog &)> ExecHook;
// When set, help pages are not opened in the desktop's viewer: the hook receives the address.
extern std::function<void(const QUrl &)> HelpHook;
// Dialogs name their help page with this property (an int); F1 in the dialog opens it.
inline constexpr const char *kHelpContext = "HelpContext";
} // namespace Dialogs

QMessageBox::StandardButton
ShowMessage(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
            QMessageBox::StandardButtons buttons = QMessageBox::Ok,
            QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
QString GetOpenFileName(QWidget *parent, const QString &title, const QString &dir,
                        const QString &filter);
// Asks before overwriting; appends defaultSuffix when the name has none. dir may end in the
// file name to propose.
QString GetSaveFileName(QWidget *parent, const QString &title, const QString &dir,
                        const QString &filter, const QString &defaultSuffix);
int ExecDialog(QDialog &dialog);
