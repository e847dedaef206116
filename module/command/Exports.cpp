// The module's exports. No exception crosses them: a failure inside ends the call quietly.
#include "command/Exports.h"

#include <cstring>

#include "command/ChartPlanApp.h"
#include "command/Command.h"

namespace {

// The terminating zero is copied with the text, so the longest name, eight GBK characters, writes
// 16 + 1 = 17 bytes. A null buffer is ignored.
void CopyText(char* pBuffer, const char* text) {
    if (pBuffer) std::memcpy(pBuffer, text, std::strlen(text) + 1);
}

}  // namespace

extern "C" {

void GetCommandName(char* pBuffer) { CopyText(pBuffer, "接续图表计划编制"); }
void GetCommandTranslateName(char* pBuffer) { CopyText(pBuffer, "jxtp"); }
void GetGroupName(char* pBuffer) { CopyText(pBuffer, "图表绘制"); }
void GetToolBarName(char* pBuffer) { CopyText(pBuffer, ""); }
int32_t GetCommandType() { return 5; }
uint32_t GetBmp() { return 0; }
void* GetTheApp() { return &theApp; }
void AttachQoMap(CWnd* pMap) { CommandState().pMap = pMap; }
void SetQoAction(int32_t nAction) { CommandState().nAction = nAction; }
void SetQoStatus(int32_t nStatus) { CommandState().nOwnStatus = nStatus; }
void SetQoUserCmdID(int32_t nId) { CommandState().nUserCmdId = nId; }

// FALSE has two sources the host cannot tell apart: LaunchCommandImpl returned it, or it threw.
BOOL LaunchCommand() {
    try {
        return LaunchCommandImpl();
    } catch (...) {
        return FALSE;
    }
}

// Swallowing an exception undoes nothing: whatever MouseStatusImpl had changed in the command
// state before it threw is what the next event finds.
void MouseStatus(int32_t nEvent, intptr_t nArg1, intptr_t nArg2) {
    try {
        MouseStatusImpl(nEvent, nArg1, nArg2);
    } catch (...) {
    }
}

}  // extern "C"
