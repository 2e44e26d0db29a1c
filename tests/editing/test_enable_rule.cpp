// The enabling rules of the commands, decided from the UI state alone.

#include <gtest/gtest.h>

#include "editing/EnableRule.h"

namespace {
struct TRuleCase {
  TEnableRule Rule;
  bool TUiState::*Flag; // the one fact of the state the rule depends on
};

const TRuleCase kStateRules[] = {
    {erBoard, &TUiState::HasBoard},
    {erSeveralBoards, &TUiState::SeveralBoards},
    {erObjects, &TUiState::HasObjects},
    {erSelection, &TUiState::AnySelected},
    {erRing, &TUiState::RingSelected},
    {erClipboard, &TUiState::ClipboardFull},
    {erCanGroup, &TUiState::CanGroup},
    {erGrouped, &TUiState::Grouped},
    {erConnections, &TUiState::HasConnections},
    {erUndo, &TUiState::CanUndo},
    {erRedo, &TUiState::CanRedo},
    {erViewHistory, &TUiState::HasViewHistory},
    {erNode, &TUiState::NodeContext},
    {erRemoveNode, &TUiState::CanRemoveNode},
    {erSplitTrack, &TUiState::CanSplitTrack},
};

// Every fact set: a rule must still say no when its own fact is missing.
TUiState Everything() {
  TUiState s;
  for (const TRuleCase &c : kStateRules)
    s.*c.Flag = true;
  s.GroundPlaneOn = s.WidthKindSelected = s.PadSelected = s.SmdSelected = true;
  s.ClearanceKindSelected = true;
  return s;
}
} // namespace

TEST(EnableRule, EachStateRuleFollowsItsOwnFactOnly) {
  for (const TRuleCase &c : kStateRules) {
    SCOPED_TRACE(int(c.Rule));
    TUiState only;
    only.*c.Flag = true;
    EXPECT_TRUE(CommandEnabled(c.Rule, only));
    TUiState allBut = Everything();
    allBut.*c.Flag = false;
    EXPECT_FALSE(CommandEnabled(c.Rule, allBut));
    EXPECT_TRUE(RuleFollowsState(c.Rule));
  }
}

TEST(EnableRule, FixedRulesIgnoreTheState) {
  for (const TUiState &s : {TUiState{}, Everything()}) {
    EXPECT_TRUE(CommandEnabled(erAlways, s));
    EXPECT_FALSE(CommandEnabled(erNotBuilt, s)); // a command whose feature is missing
    EXPECT_FALSE(CommandEnabled(erOwner, s));
  }
  for (TEnableRule r : {erAlways, erNotBuilt, erOwner})
    EXPECT_FALSE(RuleFollowsState(r)) << int(r);
}
