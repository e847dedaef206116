// Run-time class information of the toolkit stand-in: CObject, CRuntimeClass and the
// DECLARE/IMPLEMENT macros, so that classes (cell kinds, for instance) can be named by a
// class pointer, created from it and tested with IsKindOf. Also the memory exception.
//
// Implements: class name, base class chain, creation of DYNCREATE classes.
// Leaves out: serialization, schema numbers, diagnostics.
#pragma once

#include "toolkit/types.h"

class CObject;

struct CRuntimeClass {
    const char* m_lpszClassName;
    const CRuntimeClass* m_pBaseClass;
    CObject* (*m_pfnCreateObject)();  // null for classes that cannot be created by name

    CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
    BOOL IsDerivedFrom(const CRuntimeClass* pBase) const;
};

class CObject {
public:
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* pClass) const {
        return GetRuntimeClass()->IsDerivedFrom(pClass);
    }
    static const CRuntimeClass classCObject;
};

#define RUNTIME_CLASS(cls) (&cls::class##cls)

#define DECLARE_DYNAMIC(cls)               \
public:                                    \
    static const CRuntimeClass class##cls; \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(cls) \
    DECLARE_DYNAMIC(cls)       \
    static CObject* CreateObject();

#define IMPLEMENT_DYNAMIC(cls, base)                                            \
    const CRuntimeClass cls::class##cls = {#cls, RUNTIME_CLASS(base), nullptr}; \
    const CRuntimeClass* cls::GetRuntimeClass() const { return RUNTIME_CLASS(cls); }

#define IMPLEMENT_DYNCREATE(cls, base)                                                     \
    CObject* cls::CreateObject() { return new cls; }                                       \
    const CRuntimeClass cls::class##cls = {#cls, RUNTIME_CLASS(base), &cls::CreateObject}; \
    const CRuntimeClass* cls::GetRuntimeClass() const { return RUNTIME_CLASS(cls); }

// Thrown when memory runs out; ReportError shows the standard out-of-memory report.
class CMemoryException {
public:
    int ReportError() const;
};

// Throws a CMemoryException.
[[noreturn]] void AfxThrowMemoryException();
