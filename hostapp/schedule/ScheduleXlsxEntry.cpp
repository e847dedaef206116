// libjxtp_xlsx.so: the workbook maker behind one C entry, for the programs that load it
// only when a schedule is written as XLSX.
#include <type_traits>

#include "schedule/ScheduleOutput.h"
#include "schedule/ScheduleXlsx.h"

extern "C" __attribute__((visibility("default"))) bool JxtpScheduleXlsx(const Schedule& schedule,
                                                                        std::string* pBytes,
                                                                        std::string* pError) {
    return ScheduleXlsx(schedule, pBytes, pError);
}
static_assert(std::is_same_v<decltype(&JxtpScheduleXlsx), ScheduleXlsxMaker>);
