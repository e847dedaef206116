// Typed bindings to the host's libraries pxBase and qmkernel, reached by ordinal. Each
// function is looked up at its first use; a library or ordinal that cannot be found makes
// the call do nothing and return its failure value.
#pragma once

#include <cstdint>

#include "automation/automation.h"
#include "host/Point3D.h"
#include "toolkit/types.h"

namespace hostlib {

// pxBase 1: writes the point into a point object.
void SetPointObject(const Point3D& point, IDispatch* pPoint);
// pxBase 2: reads a point object; zeros when the call cannot be made.
Point3D GetPointObject(IDispatch* pPoint);
// pxBase 3: makes a point list hold these points in order.
void SetPointsObject(const Point3D* pPoints, int32_t count, IDispatch* pList);
// qmkernel 32: the extent rectangle x1, y1, x2, y2 (metres on paper) of a line style.
void GetLineStyleExtent(int32_t key1, int32_t key2, int32_t key3, double rect[4]);
// qmkernel 41: the record of one object for RegisterRecords; 0 when there is none.
int32_t MakeObjectRecord(int32_t kernelHandle, int32_t handle);
// qmkernel 58: removes an object from the map.
void EraseObject(int32_t handle);
// qmkernel 131: the object's point data. The codes the module uses:
constexpr int32_t kPointCount = 103, kWritePoints = 104, kReadPoints = 105, kSetVertices = 26;
BOOL ObjectData(int32_t handle, int32_t code, void* pBuffer, int32_t count);
// The same entry as a plain function pointer (null when it cannot be found), for loops that
// call it for every object of a chart; a non-zero result is ObjectData's TRUE.
using ObjectDataFn = int32_t (*)(int32_t handle, int32_t code, void* pBuffer, int32_t count);
ObjectDataFn ObjectDataEntry();

}  // namespace hostlib
