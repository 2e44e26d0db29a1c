// Builds the window's actions, menus and tool bar from the command table and applies its
// enabling rules.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QStyle>
#include <QToolBar>
#include <functional>
#include <type_traits>
#include <vector>

#include "app/CommandTable.h"
#include "app/Texts.h"
#include "app/ToolIcons.h"
#include "app/Unit1.h"

namespace {
QString Caption(const char *de, const char *en) { return Tx(de, en ? en : de); }

const TMenuDef *FindMenu(std::string_view name) {
  for (const TMenuDef &m : MenuTable())
    if (name == m.Name)
      return &m;
  return nullptr;
}

// The entries of `items` (see TMenuDef::Items) appended by `add`, `addMenu` and `addSeparator`.
template <class Container>
void AddItems(TForm1 &form, Container *to, const char *items,
              const std::function<QMenu *(std::string_view)> &menuOf) {
  for (const QString &item : QString::fromLatin1(items).split(' ', Qt::SkipEmptyParts)) {
    const QByteArray name = item.toLatin1();
    if (item.startsWith('|')) {
      QAction *sep = to->addSeparator();
      if (item.size() > 1)
        sep->setObjectName(item.mid(1));
    } else if (item.startsWith('>')) {
      QMenu *sub = menuOf(std::string_view(name).substr(1));
      Q_ASSERT(sub);
      if constexpr (std::is_same_v<Container, QMenu>)
        to->addMenu(sub);
    } else {
      QAction *a = CommandAction(form, std::string_view(name));
      Q_ASSERT(a);
      to->addAction(a);
    }
  }
}
} // namespace

void BuildCommands(TForm1 &form) {
  QStyle *style = form.style();
  for (const TCommand &c : CommandTable()) {
    auto *a = new QAction(Caption(c.De, c.En), &form);
    a->setObjectName(c.Name);
    if (c.Key)
      a->setShortcut(QKeySequence(QString::fromLatin1(c.Key)));
    a->setEnabled(c.Rule == erAlways);
    a->setCheckable(c.Checkable);
    if (c.Tag != kNoTag)
      a->setData(c.Tag);
    if (c.HintDe)
      SetHint(a, Caption(c.HintDe, c.HintEn));
    if (c.Icon)
      a->setIcon(ToolIcon(c.Icon));
    else if (c.StandardIcon >= 0)
      a->setIcon(style->standardIcon(QStyle::StandardPixmap(c.StandardIcon)));
    c.Slot(form) = a;
  }

  // Every menu first, then their entries: a menu may name a sub-menu further down the table.
  QMenuBar *bar = form.menuBar();
  std::vector<QMenu *> menus;
  for (const TMenuDef &m : MenuTable()) {
    auto *menu = new QMenu(Caption(m.De, m.En), m.OnBar ? static_cast<QWidget *>(bar) : &form);
    menu->setObjectName(m.Name);
    if (m.Rule != erAlways)
      menu->setEnabled(false);
    if (m.Slot)
      m.Slot(form) = menu;
    menus.push_back(menu);
  }
  auto menuOf = [&menus](std::string_view name) -> QMenu * {
    const TMenuDef *def = FindMenu(name);
    return def ? menus[size_t(def - MenuTable().data())] : nullptr;
  };
  for (size_t i = 0; i < menus.size(); ++i) {
    const TMenuDef &m = MenuTable()[i];
    AddItems(form, menus[i], m.Items, menuOf);
    if (m.AttachTo)
      CommandAction(form, m.AttachTo)->setMenu(menus[i]);
    if (m.OnBar)
      bar->addMenu(menus[i]);
  }
}

void FillToolBar(TForm1 &form, QToolBar *bar) {
  AddItems(form, bar, ToolBarItems(), [](std::string_view) { return nullptr; });
}

void ApplyCommandRules(TForm1 &form, const TUiState &state) {
  for (const TCommand &c : CommandTable())
    if (RuleFollowsState(c.Rule))
      c.Slot(form)->setEnabled(CommandEnabled(c.Rule, state));
  for (const TMenuDef &m : MenuTable())
    if (m.Slot && RuleFollowsState(m.Rule))
      m.Slot(form)->setEnabled(CommandEnabled(m.Rule, state));
}

QAction *CommandAction(TForm1 &form, std::string_view name) {
  for (const TCommand &c : CommandTable())
    if (name == c.Name)
      return c.Slot(form);
  return nullptr;
}
