#pragma once
// Selection, groups, clipboard, list copies with reference remapping, undo and redo on the
// current board of a document.

#include "model/Board.h"

void SelectObjekt(TDocument &doc, size_t index, uint8_t value);
void DeselectAll(TDocument &doc);
void SelectAll(TDocument &doc);
TRect SelectionExtent(const TDocument &doc);
int32_t NextGroupId(const TObjektList &list);
void BuildGroup(TDocument &doc);
void SplitGroup(TDocument &doc);
void RenumberGroups(TObjektList &list);
// Destination becomes a deep copy of source with references redirected into the copy. Does
// nothing while the document's snapshots are suspended (when doc is given).
void CopyList(TObjektList &destination, TObjektList &source);
void CopyList(TDocument &doc, TObjektList &destination, TObjektList &source);
void RemapConnections(TObjektList &source, TObjektList &copies, size_t first);
void RemapRouteEnds(TObjektList &source, TObjektList &copies, size_t first);
// The change protocol's first step: a copy of the current board's objects goes onto its undo
// stack, the redo stack is emptied and the document is marked modified. Nothing happens while
// snapshots are suspended. Model and routing operations never take one themselves: the user
// action that runs them does (editing's undo step), once.
void TakeSnapshot(TDocument &doc);
// Takes the last snapshot back when its action changed nothing: the undo and redo stacks and the
// modified flag are as before it was taken. Does nothing once an undo, a redo or another
// snapshot came in between, or while snapshots are suspended.
void DropLastSnapshot(TDocument &doc);
void Undo(TDocument &doc);
void Redo(TDocument &doc);
bool CanUndo(const TDocument &doc);
bool CanRedo(const TDocument &doc);
void CopyToClipboard(TDocument &doc);
// Both return whether the board changed (an empty clipboard, an empty selection: not).
bool PasteFromClipboard(TDocument &doc);
bool DeleteSelected(TDocument &doc);
void DeleteObjektAt(size_t index, TObjektList &list);
void RemoveConnectionsTo(TObjekt &pad);
