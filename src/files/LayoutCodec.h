#pragma once
// The object-list encoding shared by layout and macro files.

#include <vector>

#include "files/ByteStream.h"
#include "model/Objekt.h"

// Version-4 object list of the given objects: records, then the connection lists of pads and SMD
// pads, then the route ends of routed tracks. References to objects outside the given ones are
// written as none (-1) and left out of connection lists.
void WriteObjectList4(TByteWriter &w, const std::vector<const TObjekt *> &objects);
void WriteObjectList4(TByteWriter &w, const TObjektList &objects);

// Version-1 group numbers: objects sharing an OldGroup value get a common new group; OldGroup
// becomes 0.
void ConvertOldGroups(TObjektList &list);
