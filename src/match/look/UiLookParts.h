#pragma once

// The screen-look helpers now live with the shared data and UI helpers, as the menus use them
// too; this name still reaches them for code written before the move.
#include "data/UiLookParts.h"
