// Typed bindings to the host libraries, resolved by library name and ordinal at run time.
#include "host/HostLibs.h"

#include "hostlibs/loader.h"

namespace hostlib {
namespace {

// Finds a function of a host library once and keeps it for the module's lifetime.
template <typename Fn>
Fn Resolve(const char* library, uintptr_t ordinal) {
    // MAKEINTRESOURCE puts the ordinal where GetProcAddress expects a name. The library is not
    // freed here, so the pointers kept by the callers stay valid. Nothing checks the cast: Fn must
    // match the real signature.
    HMODULE lib = LoadLibrary(library);
    return lib ? reinterpret_cast<Fn>(GetProcAddress(lib, MAKEINTRESOURCE(ordinal))) : nullptr;
}

using SetPointObjectFn = void (*)(Point3D, IDispatch*);
using GetPointObjectFn = void (*)(IDispatch*, Point3D*);
using SetPointsObjectFn = void (*)(const Point3D*, int32_t, IDispatch*);
using GetLineStyleExtentFn = int32_t (*)(int32_t, int32_t, int32_t, double*);
using MakeObjectRecordFn = int32_t (*)(int32_t, int32_t, const int32_t*, int32_t);
using EraseObjectFn = int32_t (*)(int32_t);

}  // namespace

void SetPointObject(const Point3D& point, IDispatch* pPoint) {
    // The static is set at the first call only, so a failed lookup is kept as null too and is not
    // tried again.
    static const auto fn = Resolve<SetPointObjectFn>("pxBase", 1);
    if (fn) fn(point, pPoint);
}

Point3D GetPointObject(IDispatch* pPoint) {
    static const auto fn = Resolve<GetPointObjectFn>("pxBase", 2);
    Point3D p;
    if (fn) fn(pPoint, &p);
    return p;
}

void SetPointsObject(const Point3D* pPoints, int32_t count, IDispatch* pList) {
    static const auto fn = Resolve<SetPointsObjectFn>("pxBase", 3);
    if (fn) fn(pPoints, count, pList);
}

void GetLineStyleExtent(int32_t key1, int32_t key2, int32_t key3, double rect[4]) {
    static const auto fn = Resolve<GetLineStyleExtentFn>("qmkernel", 32);
    // Cleared first, so that the caller gets a zero rectangle when the function is not found.
    rect[0] = rect[1] = rect[2] = rect[3] = 0.0;
    if (fn) fn(key1, key2, key3, rect);
}

int32_t MakeObjectRecord(int32_t kernelHandle, int32_t handle) {
    static const auto fn = Resolve<MakeObjectRecordFn>("qmkernel", 41);
    // The handle goes by address, and the pointer refers to this function's own parameter, so it
    // is valid only during the call.
    return fn ? fn(kernelHandle, 46, &handle, 0) : 0;
}

void EraseObject(int32_t handle) {
    static const auto fn = Resolve<EraseObjectFn>("qmkernel", 58);
    if (fn) fn(handle);
}

ObjectDataFn ObjectDataEntry() {
    static const auto fn = Resolve<ObjectDataFn>("qmkernel", 131);
    return fn;
}

BOOL ObjectData(int32_t handle, int32_t code, void* pBuffer, int32_t count) {
    const ObjectDataFn fn = ObjectDataEntry();
    // Turns a non-zero result into TRUE; loops that call the plain pointer must test against zero,
    // not compare with TRUE.
    return fn && fn(handle, code, pBuffer, count) ? TRUE : FALSE;
}

}  // namespace hostlib
