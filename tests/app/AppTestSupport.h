#pragma once
// Helpers of the main-window tests: a fresh config folder per test, answered message boxes and
// dialogs, and the example board.

#include <QMessageBox>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "app/MsgBox.h"
#include "model/Board.h"

class TForm1;

// Builds the bundled example: one two-sided board 80 x 50 mm with tracks, through-plated pads,
// SMD pads, a ring, a zone, a text and a rubberband connection.
void BuildExampleDocument(TDocument &doc);

// Per test: PLATORIX_CONFIG_DIR points at a fresh folder; message boxes and file dialogs are
// answered by the test.
class TAppFixture {
public:
  TAppFixture();
  ~TAppFixture();
  QString Dir() const { return dir_.path(); }
  QString File(const QString &name) const;
  // Writes "SPRACHE.INI" with the given language byte.
  void SetLanguage(int language);
  // Messages shown so far; answers are taken from Answers in order (default: the first button
  // of Yes, Ok, No).
  std::vector<TMessage> Messages;
  std::vector<QMessageBox::StandardButton> Answers;
  // Paths returned by file dialogs in order (empty = cancel).
  std::vector<QString> FileAnswers;
  // Each file dialog shown: save dialog or not, and where it started (a folder, or the proposed
  // file in it).
  std::vector<std::pair<bool, QString>> FileStarts;
  // Help pages the program asked to open (addresses), in order.
  std::vector<QString> HelpPages;
  // Handles modal dialogs; default rejects.
  std::function<int(QDialog &)> OnDialog;
  std::unique_ptr<TForm1> MakeForm(const QStringList &args = {});

private:
  QTemporaryDir dir_;
  QByteArray oldConfig_;
};
