// The picture of an open dialog that the page shows over the map, and the map of its
// controls that tests click by. The picture comes from one replaceable source, by default
// the toolkit's own (StandInPictureWindow: frame, caption bar and every control as it looks).
//
// Coordinates are the screen's: the session stands each dialog it runs with its client area
// at DialogClientOrigin, where the toolkit's picture draws the client area, so that a pixel
// of the picture is the screen pixel that input at that place is aimed at.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "toolkit/types.h"

class CWnd;

// Makes the SVG picture (UTF-8) of a dialog window and everything visible in it.
using DialogPictureSource = std::function<std::string(CWnd&)>;

// The toolkit's picture of the dialog (StandInPictureWindow), frame and caption included.
std::string WindowPicture(CWnd& dialog);

// The screen point where a dialog's client area stands so that its picture's pixels are
// screen pixels: the picture's frame and caption bar lie above and left of it.
CPoint DialogClientOrigin();

// A button of a picture that is not a window (a message box): its id and its rectangle
// [x, y, w, h] in the picture's pixels.
struct CPictureButton {
    int id = 0;
    int x = 0, y = 0, w = 0, h = 0;
};
// The groups of kind "button" in a picture of the toolkit, in the order drawn.
std::vector<CPictureButton> PictureButtons(const std::string& svg);

// The visible windows of the dialog as a JSON array (UTF-8): id, kind, text, enabled, focus
// and the rectangle (x, y, w, h) in screen pixels, the dialog first, then its descendants
// in order; a caption bar's tool buttons ("tools": id, rect) and the cells in view of a list
// or grid ("cells": row, col, rect, text), each rect [x, y, w, h] on the screen; the focused
// edit box's caret ("caret": x, y of its line's top and h, its height, on the screen).
nlohmann::json ControlMap(CWnd& dialog);
std::string ControlMapJson(CWnd& dialog);  // the same, as text
