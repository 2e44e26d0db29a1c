#pragma once
// The commands of the main window as one table: every action of the menus, the tool bar, the
// tool panel and the pop-up menus with its object name (also its member of TForm1), captions in
// both languages, shortcut, hint and the rule that enables it; and the menus with their entries.
// The window's menus, tool bar and pop-ups are built from it, and RefreshUiState applies its
// rules, so a command's feature is switched on by changing its rule.

#include <climits>
#include <span>
#include <string_view>

#include "editing/EnableRule.h"

class QAction;
class QMenu;
class QToolBar;
class TForm1;

using TActionSlot = QAction *&(*)(TForm1 &);
using TMenuSlot = QMenu *&(*)(TForm1 &);

constexpr int kNoTag = INT_MIN;

struct TCommand {
  const char *Name;          // object name of the action
  TActionSlot Slot;          // the member of TForm1 that holds it
  const char *De;            // caption
  const char *En = nullptr;  // English caption; none: as De
  const char *Key = nullptr; // shortcut ("Ctrl+Z")
  // "short|long": tooltip and status text (see SetHint); none: the caption is the tooltip.
  const char *HintDe = nullptr;
  const char *HintEn = nullptr;
  TEnableRule Rule = erNotBuilt;
  bool Checkable = false;
  int Tag = kNoTag;           // the action's data (layer, grid, shape, mode ...)
  const char *Icon = nullptr; // a ToolIcon picture
  int StandardIcon = -1;      // or a picture of the style (QStyle::StandardPixmap)
};

struct TMenuDef {
  const char *Name;
  TMenuSlot Slot; // nullptr: no member (a menu reached through its action only)
  const char *De;
  const char *En = nullptr;
  bool OnBar = false; // a menu of the menu bar, in table order
  TEnableRule Rule = erAlways;
  const char *AttachTo = nullptr; // the action whose drop-down menu this is
  // Entries separated by blanks: an action's name, ">Name" a sub-menu, "|" a separator,
  // "|Name" a separator with an object name.
  const char *Items = "";
};

std::span<const TCommand> CommandTable();
std::span<const TMenuDef> MenuTable();
// The tool bar's entries in the notation of TMenuDef::Items.
const char *ToolBarItems();

// Creates every action and menu of the tables in `form` (parent: the form; menus of the bar:
// the menu bar), fills the menus and the menu bar, and attaches the drop-down menus. Actions
// whose rule is erAlways start enabled, all others disabled.
void BuildCommands(TForm1 &form);
// Adds the tool bar's entries.
void FillToolBar(TForm1 &form, QToolBar *bar);
// Sets the enabled state of every command whose rule follows the UI state.
void ApplyCommandRules(TForm1 &form, const TUiState &state);
// The action of the named command; nullptr for a name not in the table.
QAction *CommandAction(TForm1 &form, std::string_view name);
