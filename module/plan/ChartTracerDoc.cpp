// The plan document: row ownership and the calendar.
#include "plan/ChartTracerDoc.h"

#include <cstddef>

namespace {

const std::string kEmpty;

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

CChartTracerDoc::CChartTracerDoc() = default;

CChartTracerDoc::~CChartTracerDoc() { ClearRows(); }

void CChartTracerDoc::ClearRows() {
    while (!m_aRows.empty()) m_aRows.pop_back();
    m_aSegment.clear();
}

int CChartTracerDoc::DaysInMonth(int year, int month) {
    if (year <= 0) return 0;
    // The same as adding or subtracting 12 until the month lies in 1..12, without looping
    // and without overflow at the ends of int.
    const int64_t folded = ((static_cast<int64_t>(month) - 1) % 12 + 12) % 12 + 1;
    switch (folded) {
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        case 2:
            return IsLeapYear(year) ? 29 : 28;
        default:
            return 31;
    }
}

int CChartTracerDoc::DaysInPlanMonth(int month) const { return DaysInMonth(m_nYear, month); }

const std::string& CChartTracerDoc::GetRowText(int row, int column) const {
    if (row < 0 || static_cast<size_t>(row) >= m_aRows.size() || column < 0) return kEmpty;
    const CPlanRow* pRow = m_aRows[static_cast<size_t>(row)].get();
    if (!pRow || static_cast<size_t>(column) >= pRow->size()) return kEmpty;
    return (*pRow)[static_cast<size_t>(column)];
}
