// The controls of a running dialog as a scenario names them: finding one by id, path or
// caption, telling its kind as a person sees it, refusing a statement made for another
// kind, and a person's basic actions on it.
#pragma once

#include <string>
#include <vector>

#include "scenario/ScenarioReader.h"
#include "toolkit/users/driver.h"

// The named control, or CScenarioError ("the dialog has no control 555", "control 120 has
// no child control 9") with the dialog's rendering.
CWnd* FindControl(CDialogDriver& d, const ScenarioControlName& name);

// The kind of a control: "push button", "check box", "radio button", "group box",
// "owner-drawn button", "edit", "static", "list", "grid", "tooltip", "dialog", or
// "window of class NAME".
std::string ControlKind(CWnd* pWnd);

// CScenarioError unless the control is of one of these kinds: it names the kind found, the
// kinds the statement takes and the statement that fits the control found.
void RequireKind(CWnd* pWnd, const ScenarioControlName& name, const std::string& statement,
                 const std::vector<std::string>& kinds);

// CScenarioError unless a person can use the control now: the dialog open, the control
// visible and enabled.
void RequireUsable(CDialogDriver& d, CWnd* pWnd, const ScenarioControlName& name);

// Where the keyboard focus is, for messages: "edit 103", or "nothing".
std::string FocusOwner();

// The rendering of one control and its children (UTF-8), for messages.
std::string DescribeControl(CWnd* pWnd);

// A click at the control's centre.
void ClickControl(CDialogDriver& d, CWnd* pWnd);
// Clicks into an edit, selects all of its text and types the text (GBK; "" deletes).
void TypeInto(CDialogDriver& d, CWnd* pWnd, const std::string& text);
