// The plan editor's fixed layout of ten grid columns, as a plan row holds them.
#pragma once

#include "plan/ChartTracerDoc.h"

enum EditorColumn : int {
    kColSeq,         // "序号"
    kColSegment,     // "分段"
    kColTeam,        // "组别"
    kColName,        // "工 程 名 称"
    kColQuantity,    // "工程量"
    kColLithology,   // "岩性"
    kColSlope,       // "坡度"
    kColAdvance,     // "进度"
    kColDuration,    // "工期"
    kColParallel,    // "平行工程"
    kEditorColumns,  // the number of columns
};

// Points the document's column positions at this layout.
inline void SetEditorColumns(CChartTracerDoc& doc) {
    doc.m_nColSegment = kColSegment;
    doc.m_nColTeam = kColTeam;
    doc.m_nColName = kColName;
    doc.m_nColQuantity = kColQuantity;
    doc.m_nColLithology = kColLithology;
    doc.m_nColSlope = kColSlope;
    doc.m_nColAdvance = kColAdvance;
    doc.m_nColDuration = kColDuration;
    doc.m_nColParallel = kColParallel;
}
