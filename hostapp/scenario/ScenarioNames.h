// The names scenarios give to keys, message box buttons, icons and button sets, and file
// dialog flags, both ways: a name to its value, and a value to the name a scenario writes.
#pragma once

#include <string>

#include "toolkit/types.h"

// A key: enter, esc, tab, f2, left, right, up, down, delete, home, end, space, backspace,
// or a key code. False for anything else.
bool ScenarioKey(const std::string& name, UINT* pCode);
// The names of the keys, for messages.
const char* ScenarioKeyNames();

// Message box buttons by their answers: ok, cancel, yes, no, retry, abort, ignore.
bool ScenarioAnswer(const std::string& name, int* pId);
std::string ScenarioAnswerName(int id);
// Button sets: ok, okcancel, abortretryignore, yesnocancel, yesno, retrycancel.
bool ScenarioButtons(const std::string& name, UINT* pButtons);
std::string ScenarioButtonsName(UINT buttons);
// Icons: none, error (stop, hand), question, exclamation (warning), information (asterisk).
bool ScenarioIcon(const std::string& name, UINT* pIcon);
std::string ScenarioIconName(UINT icon);

// File dialog flags: names (readonly, overwriteprompt, hidereadonly, pathmustexist,
// filemustexist) and numbers joined by '|', or 0.
bool ScenarioFileFlags(const std::string& text, DWORD* pFlags);
std::string ScenarioFileFlagsName(DWORD flags);
