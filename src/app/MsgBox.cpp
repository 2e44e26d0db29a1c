#include "app/MsgBox.h"

#include "app/Texts.h"

#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>

namespace Dialogs {
std::function<QMessageBox::StandardButton(const TMessage &)> MessageHook;
std::function<QString(bool, const QString &, const QString &)> FileHook;
std::function<int(QDialog &)> ExecHook;
std::function<void(const QUrl &)> HelpHook;
} // namespace Dialogs

QMessageBox::StandardButton ShowMessage(QWidget *parent, QMessageBox::Icon icon,
                                        const QString &title, const QString &text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) {
  // Message texts separate lines with carriage returns; Qt wants line feeds.
  QString shown = text;
  shown.replace("\r\n", "\n").replace('\r', '\n');
  if (Dialogs::MessageHook)
    return Dialogs::MessageHook(TMessage{icon, title, shown, buttons});
  QMessageBox box(icon, title, shown, buttons, parent);
  if (defaultButton != QMessageBox::NoButton)
    box.setDefaultButton(defaultButton);
  // Button captions in the interface language.
  const std::pair<QMessageBox::StandardButton, QString> captions[] = {
      {QMessageBox::Yes, Tx("&Ja", "&Yes")},
      {QMessageBox::No, Tx("&Nein", "&No")},
      {QMessageBox::Cancel, Tx("Abbrechen", "Cancel")},
      {QMessageBox::Ok, "OK"}};
  for (const auto &[which, caption] : captions)
    if (QAbstractButton *b = box.button(which))
      b->setText(caption);
  return QMessageBox::StandardButton(box.exec());
}

QString GetOpenFileName(QWidget *parent, const QString &title, const QString &dir,
                        const QString &filter) {
  if (Dialogs::FileHook)
    return Dialogs::FileHook(false, dir, filter);
  return QFileDialog::getOpenFileName(parent, title, dir, filter);
}

QString GetSaveFileName(QWidget *parent, const QString &title, const QString &dir,
                        const QString &filter, const QString &defaultSuffix) {
  QString path;
  if (Dialogs::FileHook) {
    path = Dialogs::FileHook(true, dir, filter);
  } else {
    QFileDialog dlg(parent, title, dir, filter);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setDefaultSuffix(defaultSuffix);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
      return {};
    path = dlg.selectedFiles().first();
  }
  if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
    path += "." + defaultSuffix;
  return path;
}

int ExecDialog(QDialog &dialog) {
  if (Dialogs::ExecHook)
    return Dialogs::ExecHook(dialog);
  return dialog.exec();
}
