// The command's state and its two active entries, LaunchCommand and MouseStatus. The exports
// forward to these; tests call them directly.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "command/CommandEvents.h"
#include "host/Point3D.h"
#include "plan/ChartTracerDoc.h"
#include "toolkit/wnd.h"

// Module-wide values and command state, kept for the module's lifetime.
struct CCommandState {
    CWnd* pMap = nullptr;    // the host's map control; not owned
    int32_t nAction = 0;     // written to the map's Action at launch
    int32_t nOwnStatus = 0;  // the status id that marks this command current
    int32_t nUserCmdId = 0;  // kept; nothing reads it
    // Handles of the objects of the current chart run, in creation order; made on the first
    // MouseStatus call.
    std::unique_ptr<std::vector<int32_t>> pCreated;
    Point3D basePoint;      // where the chart's top-left corner stands now
    bool bBaseSet = false;  // the base point has been zeroed by a first event
    // The plan document of the drawing runs: made by the first run that finds none, used
    // again by the next, deleted by the end of the command.
    std::unique_ptr<CChartTracerDoc> pDoc;
};

CCommandState& CommandState();

BOOL LaunchCommandImpl();
void MouseStatusImpl(int32_t nEvent, intptr_t nArg1, intptr_t nArg2);
