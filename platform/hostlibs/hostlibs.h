// The host's base library "pxBase" and kernel library "qmkernel", as stand-ins over the GIS
// stand-in's map. Reached only through the loader (LoadLibrary, GetProcAddress by ordinal);
// these declarations say what each ordinal is and how it behaves here.
//
// pxBase
//   1 SetPointObject(point, point object): writes x, y, z into a QOPoint; nothing for
//     another kind of object.
//   2 GetPointObject(point object, out point): reads a QOPoint; zeros for another kind.
//   3 SetPointsObject(points, count, point list): the list holds exactly these points;
//     nothing for another object or a negative count.
// qmkernel (results are 1 for success, 0 for failure, unless stated otherwise)
//  32 GetLineStyleExtent(key1, key2, key3, out rect[4]): the line style's rectangle.
//  41 MakeObjectRecord(kernel handle, code 46, &handle, 0): a non-zero record, or 0 when the
//     code is not 46 or the object is not in the map of that kernel handle.
//  58 EraseObject(handle): removes an uncommitted object; 0 for an unknown or committed one.
//  131 ObjectData(handle, code, buffer, count):
//      103 writes the object's point count as one I4 into the buffer;
//      105 reads min(count, n) points (three doubles each) into the buffer;
//      104 writes min(count, n) points from the buffer over the object's points;
//      26  sets the vertices of a fold line to count points.
//      An annotation's one point is its position. 0 for an unknown handle or code, a
//      negative count, a null buffer, or code 26 on another class.
// Every call is recorded in the automation trace (class "pxBase" or "qmkernel", kind 'O').
#pragma once

#include <cstdint>

#include "automation/automation.h"
#include "gis/quokka.h"

extern "C" {
void PxSetPointObject(QoPoint3D point, IDispatch* pPoint);
void PxGetPointObject(IDispatch* pPoint, QoPoint3D* pOut);
void PxSetPointsObject(const QoPoint3D* pPoints, int32_t count, IDispatch* pList);
int32_t QmGetLineStyleExtent(int32_t key1, int32_t key2, int32_t key3, double* pRect);
int32_t QmMakeObjectRecord(int32_t kernelHandle, int32_t code, const int32_t* pHandle,
                           int32_t reserved);
int32_t QmEraseObject(int32_t handle);
int32_t QmObjectData(int32_t handle, int32_t code, void* pBuffer, int32_t count);
}
