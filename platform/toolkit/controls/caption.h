// The caption bar of top-level dialogs, as the desktop handles it: a drag on the bar moves
// the window, a press and release on the close box closes it.
//
// The stand-in's top-level window rectangle is its client area; the frame and the caption
// bar lie around it where the window's picture draws them (picture.h: kFrameWidth,
// kCaptionHeight). A move changes the window's position as MoveWindow would (its children
// follow, it is painted again). While it moves, the pointer is held to the screen, as the
// desktop's move loop holds it, so the point of the bar that was grabbed never leaves the
// screen and the bar can always be grabbed again.
#pragma once

#include "toolkit/types.h"

// Where a screen point lies on a top-level window, as WM_NCHITTEST answers.
constexpr int HTNOWHERE = 0, HTCLIENT = 1, HTCAPTION = 2, HTBORDER = 18, HTCLOSE = 20;

// The screen the pointer is held to (1024 x 768 until set).
void StandInSetScreenSize(int cx, int cy);
SIZE StandInScreenSize();

// The caption bar and its close box of a top-level dialog, on the screen; empty rectangles
// for any other window.
RECT StandInCaptionRect(HWND hWnd);
RECT StandInCloseBoxRect(HWND hWnd);
int StandInHitTest(HWND hWnd, POINT screen);

// Offers a mouse message at a screen point to the caption of the top-level dialog of hWnd:
// a press on the bar starts a move, moves with the button held move the window, the release
// ends it (a move without the button ends it as well); a press and release on the close box
// post WM_CLOSE. True when the message was taken so.
bool StandInCaptionMouse(HWND hWnd, UINT message, POINT screen, UINT keys);
// Whether a caption move is going on.
bool StandInCaptionMoving();
