// The picture of an open dialog that the page shows over the map, and the map of its
// controls that tests click by. The picture comes from one replaceable source: until a
// renderer of the toolkit draws dialogs as they look, BoxPicture draws each visible window
// as a plain box with its text, at the toolkit's own geometry.
//
// Coordinates are the screen's, where dialogs stand: a pixel of the picture is the screen
// pixel that input at that place is aimed at.
#pragma once

#include <functional>
#include <string>

class CWnd;

// Makes the SVG picture (UTF-8) of a dialog window and everything visible in it.
using DialogPictureSource = std::function<std::string(CWnd&)>;

// Boxes and texts: the dialog's rectangle and caption, every visible child's rectangle and
// text, and the further lines of controls that show a table (lists).
std::string BoxPicture(CWnd& dialog);

// The visible windows of the dialog as a JSON array (UTF-8): id, kind, text, enabled, focus
// and the rectangle (x, y, w, h) in screen pixels, the dialog first, then its descendants
// in order; a caption bar's tool buttons ("tools": id, rect) and the cells in view of a list
// or grid ("cells": row, col, rect, text), each rect [x, y, w, h] on the screen.
std::string ControlMapJson(CWnd& dialog);
