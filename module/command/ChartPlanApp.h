// The module's application object: one per loaded module, created when the library is
// loaded and destroyed when it is unloaded. It holds no command state.
#pragma once

#include "toolkit/app.h"

class CChartPlanApp : public CWinApp {
public:
    CChartPlanApp();
};

extern CChartPlanApp theApp;
