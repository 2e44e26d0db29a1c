#pragma once
// The macro library panel beside the drawing area: the folder button with the menu of the
// sub-folders, the list of the macros of the current folder, the buttons to save, delete,
// through-plate, mirror and change side, the two description lines and the preview. A macro is
// dragged from the list or the preview onto the drawing area, which shows its outline on the
// grid while it is dragged and places it where it is dropped.

#include <QListWidget>
#include <QString>
#include <QWidget>

#include "editing/MacroLibrary.h"
#include "editing/MoveOutline.h"
#include "model/Board.h"

class QDragMoveEvent;
class QDropEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class TForm1;
class TMacroPanel;

// PB_Makro: the chosen macro scaled into the box; pressing and pulling starts the drag.
class TMacroPreview : public QWidget {
public:
  explicit TMacroPreview(TMacroPanel &panel);

protected:
  void paintEvent(QPaintEvent *e) override;
  void mousePressEvent(QMouseEvent *e) override;
  void mouseMoveEvent(QMouseEvent *e) override;

private:
  TMacroPanel &Panel_;
  QPoint Press_;
  bool Pressed_ = false;
};

// LB_Makro: the macro files of the current folder; pulling an entry starts the drag.
class TMacroList : public QListWidget {
public:
  explicit TMacroList(TMacroPanel &panel);

protected:
  void startDrag(Qt::DropActions actions) override;

private:
  TMacroPanel &Panel_;
};

class TMacroPanel : public QWidget, public TDocumentListener {
  Q_OBJECT
public:
  // The drag's data: the macro file's path.
  static constexpr const char *kMimeType = "application/x-platorix-macro";

  TMacroPanel(TForm1 &form, QWidget *parent = nullptr);
  ~TMacroPanel() override;

  TMacroLibrary Library;
  QString Root;      // the macro root folder
  QString SubFolder; // the caption of SB_MakroDir: the path below the root ("", ".." and "...": the
                     // root)

  QWidget *P_MakroTitle = nullptr;
  QLabel *L_MakroTitle = nullptr;
  QToolButton *SpeedButton1 = nullptr; // hides the panel
  QToolButton *SB_MakroDir = nullptr;
  QMenu *MakroPopup = nullptr;
  QToolButton *SB_MakroDirSelect = nullptr;
  TMacroList *LB_Makro = nullptr;
  QToolButton *SB_MakroSave = nullptr, *SB_MakroDelete = nullptr,
              *SB_MakroDurchkontaktieren = nullptr, *SB_MakroSpiegeln = nullptr,
              *SB_MakroLayerChange = nullptr;
  QWidget *P_MakroText = nullptr;
  QLineEdit *E_Makrotext1 = nullptr, *E_Makrotext2 = nullptr;
  TMacroPreview *PB_Makro = nullptr;
  QLabel *L_DragDrop = nullptr;

  // The drawing area takes macros dropped on it.
  void AttachCanvas(QWidget *canvas);
  // Start-up and a new root: the folder menu is rebuilt and the list shows the sub-folder (the
  // root when it is none or does not exist).
  void SetRoot(const QString &root, const QString &subFolder);
  void BuildMacroFolderMenu();
  // A folder entry of the menu was chosen (the path below the root): the list shows it and its
  // first macro is loaded.
  void ChooseFolder(const QString &path);
  // "Makro-Stammverzeichnis...": the folder browser, then the new root.
  void MakroVerzeichnis1Click();
  QString CurrentDir() const;
  // Refills the list from the current folder and selects the entry (none for -1), which loads
  // it.
  void RefreshList(int select = -1);
  void LB_MakroChange();
  void LoadMacro(const QString &path);
  void SB_MakroSpiegelnClick(bool on);
  void SB_MakroLayerChangeClick(bool on);
  void SB_MakroDurchkontaktierenClick(bool on);
  void E_Makrotext1Change();
  void B_MakroLoeschenClick();
  // "als Makro speichern...": the selected objects (or, when asked, the whole board) as a
  // macro file; the new macro is then chosen in the list.
  void Makrospeichern1Click();
  // The side check after the active layer changed: the macro turns to the active side.
  void ActiveLayerChanged();

  // The drag out of the list or the preview.
  void StartDrag();
  // The drawing area: while a macro is dragged over it its outline follows the pointer on the
  // grid; the drop places it.
  void PaintBox1DragOver(QDragMoveEvent *e);
  void PaintBox1DragDrop(QDropEvent *e);
  void PaintBox1DragLeave();

protected:
  bool eventFilter(QObject *watched, QEvent *e) override;
  void LayersChanged() override { ActiveLayerChanged(); }

private:
  void ShowOptions(); // the toggle buttons from the library's options
  void ShowDescriptions();
  void FillFolderMenu(QMenu *menu, const TMacroFolderMenu &level,
                      const std::vector<std::string> &parents);
  TForm1 &Form_;
  TDocument &Doc_;
  TMoveOutline Outline_;
  bool Dragging_ = false; // an outline is being shown for a drag over the drawing area
  bool OutlineShown_ = false;
  TPoint DropOffset_{};
  int LastActiveLayer_ = 0;
  // The drawing area the panel filters drag events of; compared by address only, so no event
  // of a window being taken apart reads the window.
  const QObject *Canvas_ = nullptr;
};
