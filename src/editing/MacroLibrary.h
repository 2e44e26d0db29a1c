#pragma once
// The macro library without widgets: the folder menu of the macro root, the macro chosen in the
// list (read from its file and turned by the three option buttons), the side check against the
// active layer, placing the macro on the board, saving objects as a macro and the questions and
// messages of saving and deleting. The panel of the main window shows it and asks the user.
//
// Paths are local 8-bit strings with "/" between folders. A sub-folder is named relative to the
// root; "", ".." and "..." all stand for the root itself.

#include <string>
#include <vector>

#include "model/BiText.h"
#include "model/Board.h"

// One level of the folder menu: ".." and the separator "-" first, then one entry per sub-folder,
// each with the level of its own sub-folders (empty when it has none).
struct TMacroFolderEntry {
  std::string Caption;
  std::vector<TMacroFolderEntry> Children;
  bool IsSeparator() const { return Caption == "-"; }
  friend bool operator==(const TMacroFolderEntry &, const TMacroFolderEntry &) = default;
};
using TMacroFolderMenu = std::vector<TMacroFolderEntry>;

// The menu of the sub-folders of `folder` (folders whose names start with "." are left out);
// empty when it has none. Every level is sorted from its third entry on by caption in plain
// character-code order.
TMacroFolderMenu BuildMacroFolderMenu(const std::string &folder);
// The relative path an entry stands for, from the captions of the entry and its parents (the top
// level first): joined by "/", a final "/.." dropped and a lone ".." made empty, so ".." means
// the folder whose level it stands in.
std::string MacroFolderPath(const std::vector<std::string> &captions);
// The folder root + sub-folder; the captions "", ".." and "..." give the root.
std::string MacroFolderDir(const std::string &root, const std::string &subFolder);
// The names (without folder) of the macro files ("*.lmk" in any letter case) of a folder, sorted
// by name; none when the folder does not exist.
std::vector<std::string> MacroFileNames(const std::string &folder);

// The options of the panel's three toggle buttons.
struct TMacroOptions {
  bool Mirrored = false;      // SB_MakroSpiegeln
  bool SideChanged = false;   // SB_MakroLayerChange
  bool ThroughPlated = false; // SB_MakroDurchkontaktieren
};

class TMacroLibrary {
public:
  // The macro list: the objects of the chosen macro in the orientation the options give them.
  const TObjektList &Objects() const { return Objects_; }
  bool Empty() const { return Objects_.empty(); }
  const std::string &FileName() const { return FileName_; }
  const TMacroOptions &Options() const { return Options_; }
  // The description lines (Windows-1252, at most 50 characters each).
  const std::string &Description1() const { return Description1_; }
  const std::string &Description2() const { return Description2_; }
  bool DescriptionsChanged() const { return DescriptionsChanged_; }
  // An edit of the description lines; sets the descriptions-changed flag.
  void SetDescriptions(const std::string &line1, const std::string &line2);
  // Forgets the edit: the loaded file is not rewritten at the next load.
  void ClearDescriptionsChanged() { DescriptionsChanged_ = false; }

  // What a load did besides reading the file.
  struct TLoadResult {
    bool Loaded = false;       // the file existed and was read
    bool SidesSwapped = false; // the side check mirrored the macro and changed its side
    // The previous macro could not be rewritten with the edited descriptions: why.
    bool RewriteFailed = false;
    TBiText RewriteError;
  };
  // Reads the macro file into the macro list: nothing when the file does not exist. The
  // previous macro is first written back to its file, in its stored orientation and with the
  // current description lines, when they were edited and the file still exists. Then the
  // options are applied (mirror, side change, the side check for `activeLayer`,
  // through-plating marks). A damaged file throws TPlatorixError and leaves the list empty.
  TLoadResult Load(const std::string &path, int activeLayer, double pixelsPerInch = 0);
  // Empties the macro list and forgets the file.
  void Clear();

  // The option buttons; each acts on the macro list at once.
  void SetMirrored(bool on);
  void SetSideChanged(bool on);
  void SetThroughPlated(bool on);
  // Turns the macro to the side of the active layer when its layers do not match it: it is
  // mirrored and its side changed, and both options toggle. Returns whether it turned.
  bool SideCheck(int activeLayer);
  // Whether the macro, as it is now, lies on the other side than the active layer.
  bool SideMismatch(int activeLayer) const;

  // The offset a drop at the board point gets: the point brought onto the board (x 0..width,
  // y -height..0) and onto the grid.
  static TPoint DropOffset(TPoint board, const TBoardSettings &settings);
  // Places a copy of the macro on the current board at the offset as one undo step: the copies
  // selected and grouped together (their own groups kept below the new one), pads through-plated
  // where marked, partners and connections within the copies. Returns the board rectangle to
  // repaint (empty when nothing was placed).
  TRect Drop(TDocument &doc, TPoint offset);

private:
  void ApplyMirror();
  void ApplySideChange();
  void MarkThroughPlating(bool on);
  void RewritePrevious(TLoadResult &result);

  TObjektList Objects_;
  std::string FileName_;
  std::string Description1_, Description2_;
  bool DescriptionsChanged_ = false;
  TMacroOptions Options_;
};

// Saving objects as a macro: what to save and the texts of the command.
enum TMacroSaveChoice {
  msNothing,   // the board is empty: the warning, nothing saved
  msAsk,       // nothing selected: ask whether the whole board is to be saved
  msSelection, // the selected objects
};
TMacroSaveChoice MacroSaveChoice(const TDocument &doc);
// The objects to save: the selected ones, or all of the current board with `whole`.
std::vector<const TObjekt *> MacroSaveObjects(const TDocument &doc, bool whole);
// Writes the objects as a macro file: copies of them, shifted so that their reference point
// (MacroReferencePoint) lies at the origin, with references among them kept. Throws
// TPlatorixError when the file cannot be written.
void SaveObjectsAsMacro(const std::string &path, const std::vector<const TObjekt *> &objects,
                        const std::string &description1, const std::string &description2);

namespace MacroTexts {
TBiText EmptyBoard();      // "Es befinden sich keine Elemente auf der aktuellen Platine."
TBiText EmptyBoardTitle(); // "Makro speichern"
TBiText AskWholeBoard();   // "Sie haben keine Elemente markiert." ...
TBiText AskWholeBoardTitle();
// "Möchten Sie die Datei "name" wirklich löschen?"
TBiText DeleteQuestion(const std::string &fileName);
// The file could not be deleted, with the system's reason.
TBiText DeleteFailed(const std::string &fileName, const std::string &reason);
// The edited descriptions could not be written back to the previous macro.
TBiText RewriteFailed(const TBiText &reason);
} // namespace MacroTexts
