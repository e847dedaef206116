// The thirteen functions the module exports to the host, with C linkage. Texts are 8-bit
// GBK ending in a zero byte; the buffers belong to the host (17 bytes are enough).
#pragma once

#include <cstdint>

#include "toolkit/types.h"

class CWnd;

extern "C" {
void GetCommandName(char* pBuffer);
void GetCommandTranslateName(char* pBuffer);
void GetGroupName(char* pBuffer);
void GetToolBarName(char* pBuffer);
int32_t GetCommandType();
uint32_t GetBmp();
void* GetTheApp();
void AttachQoMap(CWnd* pMap);
void SetQoAction(int32_t nAction);
void SetQoStatus(int32_t nStatus);
void SetQoUserCmdID(int32_t nId);
BOOL LaunchCommand();
// The arguments are pointer-sized: the command-text event passes texts in them.
void MouseStatus(int32_t nEvent, intptr_t nArg1, intptr_t nArg2);
}
