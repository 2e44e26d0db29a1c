#pragma once
// The edit mode, the resting mode of the tool panel: picking, selecting with the rectangle,
// moving the selection and editing nodes belong here. The drawing area does none of this yet,
// so the tool ignores every event.

#include "editing/Tool.h"

class TStandardTool : public TTool {};
