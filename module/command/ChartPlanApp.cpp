// The module's application object.
#include "command/ChartPlanApp.h"

CChartPlanApp::CChartPlanApp() : CWinApp("接续图表计划编制") {}

CChartPlanApp theApp;
