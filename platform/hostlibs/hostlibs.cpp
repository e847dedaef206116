// The host library stand-ins pxBase and qmkernel, and the loader that finds them.
#include "hostlibs/hostlibs.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "gis/objects.h"
#include "hostlibs/loader.h"

using namespace qostub;

namespace {

// 17 significant digits are enough to restore a double exactly, at the price of forms such as
// 0.10000000000000001 for 0.1. The longest result fits the 32 bytes.
std::string Describe(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

std::string Describe(int32_t v) { return std::to_string(v); }
// Also takes the fixed words, such as "&" or "buffer", that callers pass in place of raw
// addresses.
std::string Describe(const char* text) { return text; }
std::string Describe(IDispatch* p) { return p ? std::string("obj:") + p->ClassName() : "obj:null"; }

// Records a library call in the trace. Callers test TraceEnabled() first and pass the raw
// arguments, so that an untraced call formats nothing; kept out of line for the same reason.
template <typename... Args>
[[gnu::noinline, gnu::cold]] void Trace(const char* lib, int32_t ordinal, Args... args) {
    // The fold below picks a Describe overload for each argument and keeps their order, so a new
    // argument type needs its own overload.
    TraceEntry e;
    e.cls = lib;
    e.id = ordinal;
    e.kind = 'O';
    (e.args.push_back(Describe(args)), ...);
    TraceRecord(std::move(e));
}

// Kept apart so that the calls of every pointer move need no stack frame for it.
[[gnu::noinline]] int32_t SetVertices(QoFeatureData& f, const QoPoint3D* src, int32_t count) {
    // Other feature classes are refused and left unchanged.
    if (f.cls != QoFeatureClass::FoldLine) return 0;
    // Replaces the whole list, so the number of vertices can grow or shrink; a count of 0 empties
    // it.
    f.points.assign(src, src + count);
    return 1;
}

}  // namespace

extern "C" {

void PxSetPointObject(QoPoint3D point, IDispatch* pPoint) {
    if (TraceEnabled()) Trace("pxBase", 1, point.x, point.y, point.z, pPoint);
    if (auto* p = QoCast<CQoPoint>(pPoint)) p->pt = point;
}

void PxGetPointObject(IDispatch* pPoint, QoPoint3D* pOut) {
    if (TraceEnabled()) Trace("pxBase", 2, pPoint, "&");
    if (!pOut) return;
    // A failed cast still writes a default point, so the caller never goes on with old content of
    // pOut.
    auto* p = QoCast<CQoPoint>(pPoint);
    *pOut = p ? p->pt : QoPoint3D{};
}

void PxSetPointsObject(const QoPoint3D* pPoints, int32_t count, IDispatch* pList) {
    if (TraceEnabled()) Trace("pxBase", 3, "points", count, pList);
    auto* p = QoCast<CQoPoints>(pList);
    // A null array is accepted with a count of 0, which empties the list.
    if (!p || count < 0 || (count > 0 && !pPoints)) return;
    p->points.assign(pPoints, pPoints + count);
}

// Reports success whenever there is a buffer to fill, whatever the keys are.
int32_t QmGetLineStyleExtent(int32_t key1, int32_t key2, int32_t key3, double* pRect) {
    if (TraceEnabled()) Trace("qmkernel", 32, key1, key2, key3, "&");
    if (!pRect) return 0;
    LineStyleExtent(key1, key2, key3, pRect);
    return 1;
}

int32_t QmMakeObjectRecord(int32_t kernelHandle, int32_t code, const int32_t* pHandle,
                           int32_t reserved) {
    // The handle is traced by value, so a null pointer needs its own branch; the check that
    // refuses it comes only after the trace.
    if (TraceEnabled()) {
        if (pHandle)
            Trace("qmkernel", 41, kernelHandle, code, *pHandle, reserved);
        else
            Trace("qmkernel", 41, kernelHandle, code, "null", reserved);
    }
    if (code != 46 || !pHandle) return 0;
    return QoMakeRecord(kernelHandle, *pHandle);
}

int32_t QmEraseObject(int32_t handle) {
    if (TraceEnabled()) Trace("qmkernel", 58, handle);
    CQoFeature* p = QoFindFeature(handle);
    // Refuses an unknown handle, a feature that is in no map and one already committed.
    if (!p || !p->pMap || p->data.committed) return 0;
    p->pMap->RemoveFeature(p);
    return 1;
}

// Runs three times per object on every pointer move of a chart: no work beyond the code's.
int32_t QmObjectData(int32_t handle, int32_t code, void* pBuffer, int32_t count) {
    if (TraceEnabled()) Trace("qmkernel", 131, handle, code, "buffer", count);
    CQoFeature* p = QoFindFeature(handle);
    if (!p || !pBuffer || count < 0) return 0;
    QoFeatureData& f = p->data;
    // An annotation is handled as a list of one point, held in position instead of points.
    const bool annotation = f.cls == QoFeatureClass::Annotation;
    const size_t n = annotation ? 1 : f.points.size();
    // Ignores count and always writes four bytes, so the buffer must have room for an int32_t even
    // when count is 0.
    if (code == 103) {
        const int32_t c = static_cast<int32_t>(n);
        std::memcpy(pBuffer, &c, sizeof c);
        return 1;
    }
    QoPoint3D* pts = annotation ? &f.position : f.points.data();
    // Limits the copy to what both sides hold: a count of 10 on 3 vertices moves 3 points and
    // still returns 1. A caller that needs the true number asks with code 103. Negative counts
    // were refused above, so the cast cannot wrap.
    const size_t k = std::min(static_cast<size_t>(count), n);
    switch (code) {
        case 105: {
            auto* out = static_cast<QoPoint3D*>(pBuffer);
            for (size_t i = 0; i < k; ++i) out[i] = pts[i];
            return 1;
        }
        // Moves existing points only; extra input is ignored and the number of points stays the
        // same.
        case 104: {
            const auto* in = static_cast<const QoPoint3D*>(pBuffer);
            for (size_t i = 0; i < k; ++i) pts[i] = in[i];
            return 1;
        }
        case 26:
            // Passes the full count, not k, because this code may change the length of the list.
            return SetVertices(f, static_cast<const QoPoint3D*>(pBuffer), count);
        default:
            return 0;
    }
}

}  // extern "C"

// ---- loader --------------------------------------------------------------------------------

struct HostLibrary {
    const char* name;
    std::map<uintptr_t, FARPROC> ordinals;
};

namespace {

// The table is built on the first call and lives until the program ends, so the pointers
// LoadLibrary gives out as handles stay valid. A new export must be entered here under its ordinal
// to be found.
HostLibrary* Libraries() {
    static HostLibrary libs[] = {
        {"pxBase",
         {{1, reinterpret_cast<FARPROC>(&PxSetPointObject)},
          {2, reinterpret_cast<FARPROC>(&PxGetPointObject)},
          {3, reinterpret_cast<FARPROC>(&PxSetPointsObject)}}},
        {"qmkernel",
         {{32, reinterpret_cast<FARPROC>(&QmGetLineStyleExtent)},
          {41, reinterpret_cast<FARPROC>(&QmMakeObjectRecord)},
          {58, reinterpret_cast<FARPROC>(&QmEraseObject)},
          {131, reinterpret_cast<FARPROC>(&QmObjectData)}}},
    };
    return libs;
}

// Counts up for the whole run; nothing here resets it.
int g_failedLookups = 0;

}  // namespace

HMODULE LoadLibrary(const char* name) {
    if (!name) return nullptr;
    std::string n = name;
    // The extension is optional and case does not matter: "PXBASE.DLL" becomes "PXBASE" and
    // matches pxBase. The length test leaves a bare ".dll" as it is.
    if (n.size() > 4 && strcasecmp(n.c_str() + n.size() - 4, ".dll") == 0) n.resize(n.size() - 4);
    // The bound must equal the number of entries in Libraries(), since the returned pointer
    // carries no length.
    for (int i = 0; i < 2; ++i)
        if (strcasecmp(Libraries()[i].name, n.c_str()) == 0) return &Libraries()[i];
    return nullptr;
}

FARPROC GetProcAddress(HMODULE library, const char* ordinal) {
    // By the Windows convention an ordinal travels as a small number in the pointer itself. The
    // value is compared but never read as a string, so a lookup by real name finds nothing.
    const auto key = reinterpret_cast<uintptr_t>(ordinal);
    if (library && key < 0x10000) {
        auto it = library->ordinals.find(key);
        if (it != library->ordinals.end()) return it->second;
    }
    // Reached for a null library, a name and an unknown ordinal alike; each counts as one failed
    // lookup.
    ++g_failedLookups;
    return nullptr;
}

int FailedProcLookups() { return g_failedLookups; }
