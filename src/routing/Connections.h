#pragma once
// Rubberband connections between pads, through-plated pad pairs, and the command that removes
// every connection already realised by copper.

#include "model/BiText.h"
#include "model/Board.h"

enum TToggleResult { trNothing, trAdded, trRemoved };

// Adds the connection A-B when it does not exist, removes it (every occurrence, both ways) when
// it does. Both must be pads or SMD pads and different; otherwise nothing happens. Asks for the
// repaint of the pads and their connection lines. The caller takes the undo snapshot.
TToggleResult ToggleConnection(TDocument &doc, TObjekt &a, TObjekt &b);
bool Connected(const TObjekt &a, const TObjekt &b);

// Gives an okPad without partner its twin on the other side's layer (appended to the list, with
// an empty connection list). Returns the twin, or nullptr when the pad cannot be plated.
TObjekt *ThroughPlate(TObjekt &pad, TObjektList &list);

// Merges a through-plated pair back into one pad: the one on the active side stays and takes
// over the other's connections (and autorouted track ends); the other is deleted. Returns false,
// changing nothing, when pad is not an okPad with a partner in the list.
bool RemoveThroughPlating(TObjekt &pad, TObjektList &list, int activeLayer);

struct TClearConnectionsResult {
  int Removed = 0; // connection-list entries removed (each connection counts twice)
  int Kept = 0;    // entries kept
  TBiText Message; // the report for the information box
};

// The message of the command for the two counts (entries; halved in the text): two lines
// separated by a carriage return.
TBiText ClearConnectionsMessage(int removed, int kept);

// "Luftlinien entfernen": removes every connection whose two pads are joined by copper; the
// selection is empty afterwards. The caller's undo step covers the whole command.
TClearConnectionsResult ClearRealisedConnections(TDocument &doc);
