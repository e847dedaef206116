// The statements a scenario plays on a running dialog, grouped by what they act on. Each
// reads the rest of its line (the reader is past the first word, and past "expect" and the
// group's word for expectations) and throws CScenarioError for a line it cannot play or an
// expectation that does not hold; an action a person could not do fails from the driver
// with CUserFailure (GBK).
#pragma once

#include <string>

#include "scenario/ScenarioReader.h"
#include "toolkit/users/driver.h"

// click, type, chars, tick, radio, key, mouse, scroll, close; false for other statements.
bool PlayControlAction(CScenarioReader& r, CDialogDriver& d);
// expect CONTROL text "TEXT" | STATE | query NAME "VALUE" | scroll H V
void PlayControlExpect(CScenarioReader& r, CDialogDriver& d);

// list CONTROL click ROW COL [margin] | click empty | drag FROM TO | key NAME [ctrl]
void PlayListAction(CScenarioReader& r, CDialogDriver& d);
// expect list CONTROL ...
void PlayListExpect(CScenarioReader& r, CDialogDriver& d);

// grid CONTROL click | edit | cancel | pick | tick | header | outside ...
void PlayGridAction(CScenarioReader& r, CDialogDriver& d);
// expect grid CONTROL ...
void PlayGridExpect(CScenarioReader& r, CDialogDriver& d);

// bar CONTROL press TOOL
void PlayBarAction(CScenarioReader& r, CDialogDriver& d);
// expect bar CONTROL tip TOOL "TEXT" | tools N
void PlayBarExpect(CScenarioReader& r, CDialogDriver& d);

// expect file "PATH" exists | missing | same "OTHER" | inspect "/POINTER" VALUE; relative
// paths are taken from baseDir. Valid outside dialogs too.
void PlayFileExpect(CScenarioReader& r, const std::string& baseDir);
