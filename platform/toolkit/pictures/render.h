// Text rendering of windows for observers: scenario output and test failure messages.
//
// One line per window, children (and then owned tooltips) indented by two spaces under
// their parent:
//   KIND ID "TEXT" [states] [extras]
// KIND is the class's short name (dialog, button, edit, static, list, tooltip, grid, window),
// states are "disabled", "hidden" and "focus"; check boxes add [x] / [ ] / [-], radios (o) /
// ( ), the default push button "default"; lists and grids add their rows as "| a | b |"
// lines (header first, in display order) with "selected" / "focused" marks. Texts are GBK.
#pragma once

#include <string>

#include "toolkit/types.h"

// The window and all its descendants.
std::string StandInRenderWindow(HWND hWnd);
