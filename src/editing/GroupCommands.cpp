#include "editing/GroupCommands.h"

#include "model/Common.h"

namespace {

// Group ids held by the selected objects; grouping adds to it, ungrouping takes from it.
size_t SelectedGroupIds(const TObjektList &list) {
  size_t n = 0;
  for (const auto &o : list)
    if (o->Selected)
      n += o->Groups.size();
  return n;
}

template <class Work> TEditResult ChangeGroups(TDocument &doc, Work work) {
  TEditResult result;
  TObjektList *list = CurrentObjects(doc);
  if (!list)
    return result;
  const size_t before = SelectedGroupIds(*list);
  work(doc);
  result.Changed = SelectedGroupIds(*list) != before;
  if (result.Changed)
    result.Area = SelectionArea(*list);
  return result;
}

} // namespace

TEditResult GroupSelection(TDocument &doc) { return ChangeGroups(doc, BuildGroup); }

TEditResult UngroupSelection(TDocument &doc) { return ChangeGroups(doc, SplitGroup); }
