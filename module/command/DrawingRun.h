// The start event and the command text: the drawing run that opens the plan editor and the
// drawing settings dialog on one plan document and has the chart built for placement.
//
// The command-text event carries its texts by reference in the pointer-sized arguments:
// the first is the command text (zero-terminated GBK, or 0 for none), the second the host's
// reply (a CString the host owns, or 0 when the host wants no reply). The module fills the
// reply; the host shows it.
#pragma once

#include <cstdint>

#include "toolkit/cstring.h"

struct CCommandState;
class CQuokkaObjects;

// Event 18 at step `step`: at step 0 the text "?" with a reply of its own, then the reply
// as the prompt and a refresh; at any other step nothing.
void OnStartEvent(CCommandState& s, const CQuokkaObjects& map, int32_t step);

// Event 21 at step `step`: "?" at step 0 runs the drawing run and answers "绘制接续图表";
// other texts leave the reply as it is; an empty reply then becomes "不能识别的命令".
void OnCommandText(CCommandState& s, const CQuokkaObjects& map, int32_t step, const char* pText,
                   CString* pReply);
