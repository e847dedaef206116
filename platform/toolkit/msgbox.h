// Message boxes of the toolkit stand-in. Every box goes to the current user, who answers
// it, and is recorded in the order shown.
//
// Implements: text, caption (null: the application's title), the button sets, the icons,
// the default button; AfxMessageBox, CWnd::MessageBox and ::MessageBox.
// Leaves out: help buttons, system-modal boxes, timeouts.
#pragma once

#include <string>
#include <vector>

#include "toolkit/types.h"
#include "toolkit/users/user.h"

constexpr UINT MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2, MB_YESNOCANCEL = 0x3,
               MB_YESNO = 0x4, MB_RETRYCANCEL = 0x5, MB_TYPEMASK = 0xF;
constexpr UINT MB_ICONHAND = 0x10, MB_ICONSTOP = 0x10, MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20,
               MB_ICONEXCLAMATION = 0x30, MB_ICONWARNING = 0x30, MB_ICONASTERISK = 0x40,
               MB_ICONINFORMATION = 0x40, MB_ICONMASK = 0xF0;
constexpr UINT MB_DEFBUTTON1 = 0x000, MB_DEFBUTTON2 = 0x100, MB_DEFBUTTON3 = 0x200,
               MB_DEFMASK = 0xF00;

int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int MessageBox(HWND hWnd, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT uType);

// The ids of a button set, in the order shown (MB_YESNO: IDYES, IDNO).
std::vector<int> MessageBoxButtons(UINT buttons);
// The message box as it would appear for these arguments (caption defaulted).
CMessageBoxInfo MessageBoxInfoFor(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType);

// Every message box shown since the last clear, in order.
const std::vector<CMessageBoxInfo>& StandInMessageBoxes();
void StandInClearMessageBoxes();
