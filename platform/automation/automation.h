// Automation stand-in: variants, objects reached only by dispatch id, creation by ProgID,
// reference counting and an optional call trace.
//
// Implements: the value types I4, R8, BOOL, BSTR (8-bit GBK text), obj, I4 array and
// by-reference out values of I4 and R8; method calls, property gets and property puts by
// DISPID; a process-wide ProgID registry; a count of live objects for leak tests.
// Leaves out: type libraries, named arguments, IUnknown/QueryInterface, apartments, marshalling.
//
// Ownership: an object starts with one reference, owned by whoever created it. A CVariant
// holding an object owns one reference of it, but for a view (ObjView), which borrows the
// caller's for one call; a copy of any variant owns its own. CDispatchDriver owns one
// reference.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

using DISPID = int32_t;
using HRESULT = int32_t;
using WORD = uint16_t;

constexpr HRESULT S_OK = 0;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = static_cast<HRESULT>(0x80020003u);
constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005u);
constexpr HRESULT DISP_E_BADPARAMCOUNT = static_cast<HRESULT>(0x8002000Eu);
constexpr HRESULT DISP_E_BADINDEX = static_cast<HRESULT>(0x8002000Bu);
constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154u);

inline bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
inline bool FAILED(HRESULT hr) { return hr < 0; }

constexpr WORD DISPATCH_METHOD = 1;
constexpr WORD DISPATCH_PROPERTYGET = 2;
constexpr WORD DISPATCH_PROPERTYPUT = 4;

enum VARTYPE : uint16_t {
    VT_EMPTY = 0,
    VT_I4 = 3,
    VT_R8 = 5,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_BOOL = 11,
    VT_ARRAY_I4 = 0x2003,  // a safe array of I4
    VT_BYREF_I4 = 0x4003,  // out I4
    VT_BYREF_R8 = 0x4005,  // out R8
};

class IDispatch;

// A value passed to or returned by a dispatch call. Copying an object variant adds a
// reference; destroying it releases one. By-reference variants point at caller storage.
// Reading a value of another type gives 0, 0.0, null, the empty text or the empty array.
class CVariant {
public:
    CVariant() = default;
    static CVariant I4(int32_t v) { return CVariant(VT_I4, v); }
    static CVariant R8(double v) {
        CVariant r;
        r.m_vt = VT_R8;
        r.m_u.d = v;
        return r;
    }
    static CVariant Bool(bool v) { return CVariant(VT_BOOL, v ? 1 : 0); }
    static CVariant Bstr(std::string gbk);
    // A text argument that is not copied: `gbk` must outlive the variant and its moves. A copy
    // of the variant holds its own text.
    static CVariant BstrView(const std::string& gbk) {
        CVariant r(VT_BSTR, 0);
        r.m_u.ps = &gbk;
        return r;
    }
    static CVariant Obj(IDispatch* p);  // adds a reference; inline below IDispatch
    // An object argument that adds no reference: `p` must outlive the variant and its moves.
    // A copy of the variant holds its own reference.
    static CVariant ObjView(IDispatch* p) {
        CVariant r;
        r.m_vt = VT_DISPATCH;
        r.m_u.p = p;
        return r;
    }
    // Takes over the caller's reference of `p` (a new object's first one, say) without
    // adding one.
    static CVariant TakeObj(IDispatch* p) {
        CVariant r;
        r.m_vt = VT_DISPATCH;
        r.m_u.p = p;
        r.m_bHeld = p != nullptr;
        return r;
    }
    static CVariant ArrayI4(std::vector<int32_t> values);
    static CVariant RefI4(int32_t* p) {
        CVariant r(VT_BYREF_I4, 0);
        r.m_u.pl = p;
        return r;
    }
    static CVariant RefR8(double* p) {
        CVariant r(VT_BYREF_R8, 0);
        r.m_u.pd = p;
        return r;
    }

    CVariant(const CVariant& other) : m_vt(other.m_vt), m_l(other.m_l), m_u(other.m_u) {
        if (m_vt == VT_BSTR || m_vt == VT_DISPATCH || other.m_bHeld) CopyHeld(other);
    }
    CVariant(CVariant&& other) noexcept
        : m_vt(other.m_vt), m_bHeld(other.m_bHeld), m_l(other.m_l), m_u(other.m_u) {
        other.m_vt = VT_EMPTY;  // what it held is this one's now
        other.m_bHeld = false;
    }
    CVariant& operator=(const CVariant& other);
    // Inline: every property get moves its result into place.
    CVariant& operator=(CVariant&& other) noexcept {
        if (this == &other) return *this;
        if (m_bHeld) Clear();
        m_vt = other.m_vt;
        m_bHeld = other.m_bHeld;
        m_l = other.m_l;
        m_u = other.m_u;
        other.m_vt = VT_EMPTY;
        other.m_bHeld = false;
        return *this;
    }
    ~CVariant() {
        if (m_bHeld) Clear();
    }

    VARTYPE vt() const { return m_vt; }
    int32_t lVal() const { return m_l; }
    double dblVal() const { return m_vt == VT_R8 ? m_u.d : 0.0; }
    bool boolVal() const { return m_l != 0; }
    const std::string& bstrVal() const { return m_vt == VT_BSTR ? *m_u.ps : EmptyText(); }
    IDispatch* pdispVal() const { return m_vt == VT_DISPATCH ? m_u.p : nullptr; }  // borrowed
    const std::vector<int32_t>& arrayI4() const;
    int32_t* plVal() const { return m_vt == VT_BYREF_I4 ? m_u.pl : nullptr; }
    double* pdblVal() const { return m_vt == VT_BYREF_R8 ? m_u.pd : nullptr; }

    // Hands an object reference to the caller (the held one, or a new one for a view) and
    // leaves the variant empty.
    IDispatch* DetachDispatch();

    // A short text for traces and messages: 3, 0.5, TRUE, "text" (GBK), obj:FTLine, [1,2], &.
    std::string Describe() const;

private:
    CVariant(VARTYPE vt, int32_t l) : m_vt(vt), m_l(l) {}
    // The copy's own text, reference or array.
    void CopyHeld(const CVariant& other);
    // Gives up what the variant holds (m_bHeld) and leaves it empty.
    void Clear();
    static const std::string& EmptyText();

    // Every dispatch call makes and drops variants, so they stay small and cheap to make: the
    // type, an I4 or BOOL, and one slot for the other scalars and pointers. m_bHeld tells
    // that the variant owns what the slot points at: an object reference, an array or a text.
    VARTYPE m_vt = VT_EMPTY;
    bool m_bHeld = false;
    int32_t m_l = 0;
    union Slot {
        IDispatch* p;                    // VT_DISPATCH
        double d;                        // VT_R8
        int32_t* pl;                     // VT_BYREF_I4
        double* pd;                      // VT_BYREF_R8
        const std::vector<int32_t>* pa;  // VT_ARRAY_I4, owned
        const std::string* ps;           // VT_BSTR: owned, or the caller's text for a view
    } m_u{nullptr};
};

// The arguments of one dispatch call, in order: a view of variants that live at least as
// long as the call (a braced list or a vector at the call site). Only for parameters: a
// CArgs variable made from a braced list would outlive the list.
class CArgs {
public:
    CArgs() = default;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winit-list-lifetime"  // a view for the call, as said above
    CArgs(std::initializer_list<CVariant> list) : m_p(list.begin()), m_n(list.size()) {}
#pragma GCC diagnostic pop
    CArgs(const std::vector<CVariant>& v) : m_p(v.data()), m_n(v.size()) {}
    // `n` variants from `p` on, living at least as long as the call.
    CArgs(const CVariant* p, size_t n) : m_p(p), m_n(n) {}
    size_t size() const { return m_n; }
    bool empty() const { return m_n == 0; }
    const CVariant& operator[](size_t i) const { return m_p[i]; }
    const CVariant* begin() const { return m_p; }
    const CVariant* end() const { return m_p + m_n; }

private:
    const CVariant* m_p = nullptr;
    size_t m_n = 0;
};

// An object reached by dispatch id. Invoke never throws; a bad id, argument count or
// argument type is a failing HRESULT and changes nothing.
class IDispatch {
public:
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;
    virtual HRESULT Invoke(DISPID id, WORD flags, CArgs args, CVariant* pResult) = 0;
    // The class name that traces and messages use, e.g. "FTLine".
    virtual const char* ClassName() const = 0;

protected:
    virtual ~IDispatch() = default;
};

inline CVariant CVariant::Obj(IDispatch* p) {
    CVariant r;
    r.m_vt = VT_DISPATCH;
    r.m_u.p = p;
    if (p) {
        p->AddRef();
        r.m_bHeld = true;
    }
    return r;
}

// Live CDispatchObject instances; read it through LiveObjectCount.
extern int64_t g_nLiveObjects;

// Reference-counted base for stand-in objects. Subclasses implement DoInvoke; Invoke adds
// the call trace around it. Every live instance is counted (LiveObjectCount).
class CDispatchObject : public IDispatch {
public:
    uint32_t AddRef() final;
    uint32_t Release() final;
    HRESULT Invoke(DISPID id, WORD flags, CArgs args, CVariant* pResult) final;
    uint32_t RefCount() const { return m_nRef; }

protected:
    // Inline: a chart makes and drops objects by the ten thousand.
    CDispatchObject() { ++g_nLiveObjects; }
    ~CDispatchObject() override { --g_nLiveObjects; }
    virtual HRESULT DoInvoke(DISPID id, WORD flags, CArgs args, CVariant* pResult) = 0;

private:
    uint32_t m_nRef = 1;
};

// Number of CDispatchObject instances alive in the process.
int64_t LiveObjectCount();

// Helpers for DoInvoke implementations: argument checks that return a failing HRESULT.
// Inline: they run on every call.
inline HRESULT ExpectArgs(CArgs args, size_t n) {
    return args.size() == n ? S_OK : DISP_E_BADPARAMCOUNT;
}

// I4 or BOOL
inline HRESULT ArgI4(CArgs args, size_t i, int32_t* out) {
    if (i >= args.size()) return DISP_E_BADPARAMCOUNT;
    if (args[i].vt() != VT_I4 && args[i].vt() != VT_BOOL) return DISP_E_TYPEMISMATCH;
    *out = args[i].lVal();
    return S_OK;
}

// R8 or I4
inline HRESULT ArgR8(CArgs args, size_t i, double* out) {
    if (i >= args.size()) return DISP_E_BADPARAMCOUNT;
    if (args[i].vt() == VT_R8) {
        *out = args[i].dblVal();
    } else if (args[i].vt() == VT_I4) {
        *out = args[i].lVal();
    } else {
        return DISP_E_TYPEMISMATCH;
    }
    return S_OK;
}

inline HRESULT ArgBstr(CArgs args, size_t i, std::string* out) {
    if (i >= args.size()) return DISP_E_BADPARAMCOUNT;
    if (args[i].vt() != VT_BSTR) return DISP_E_TYPEMISMATCH;
    *out = args[i].bstrVal();
    return S_OK;
}

// borrowed
inline HRESULT ArgObj(CArgs args, size_t i, IDispatch** out) {
    if (i >= args.size()) return DISP_E_BADPARAMCOUNT;
    if (args[i].vt() != VT_DISPATCH || !args[i].pdispVal()) return DISP_E_TYPEMISMATCH;
    *out = args[i].pdispVal();
    return S_OK;
}

inline HRESULT ArgRefI4(CArgs args, size_t i, int32_t** out) {
    if (i >= args.size()) return DISP_E_BADPARAMCOUNT;
    if (args[i].vt() != VT_BYREF_I4 || !args[i].plVal()) return DISP_E_TYPEMISMATCH;
    *out = args[i].plVal();
    return S_OK;
}

inline HRESULT ArgRefR8(CArgs args, size_t i, double** out) {
    if (i >= args.size()) return DISP_E_BADPARAMCOUNT;
    if (args[i].vt() != VT_BYREF_R8 || !args[i].pdblVal()) return DISP_E_TYPEMISMATCH;
    *out = args[i].pdblVal();
    return S_OK;
}

// ProgID registry. A factory returns a new object with one reference, or null.
using ProgIdFactory = std::function<IDispatch*()>;
void RegisterProgID(const std::string& progId, ProgIdFactory factory);
// Creates an object by ProgID; *ppOut gets the one reference. REGDB_E_CLASSNOTREG when unknown.
HRESULT CreateObjectByProgID(const char* progId, IDispatch** ppOut);

// Call trace: when enabled, every dispatch call and every host-library call is recorded.
struct TraceEntry {
    std::string cls;  // object class ("MapControl", "FTLine", ...) or library ("qmkernel")
    int32_t id = 0;   // DISPID, or ordinal for a library call
    char kind = 'M';  // 'G' property get, 'P' property put, 'M' method, 'O' library ordinal
    std::vector<std::string> args;  // CVariant::Describe of each argument
    std::string ToString() const;   // e.g. "FTLine.P9(28768)"
};
void TraceEnable(bool on);
extern bool g_bTraceOn;  // read through TraceEnabled; inline because every call asks
inline bool TraceEnabled() { return g_bTraceOn; }
void TraceClear();
void TraceRecord(TraceEntry entry);
const std::vector<TraceEntry>& TraceEntries();

// A fault hook for tests: when set, it is asked before every dispatch call and may make the
// call fail with the HRESULT it returns (S_OK lets the call run).
using DispatchFaultHook = std::function<HRESULT(const char* cls, DISPID id, WORD flags)>;
void SetDispatchFaultHook(DispatchFaultHook hook);

// Owning smart handle for client code, shaped like a dispatch driver: holds one reference
// and releases it on destruction. All calls return an HRESULT and never throw.
class CDispatchDriver {
public:
    CDispatchDriver() = default;
    explicit CDispatchDriver(IDispatch* p, bool addRef) : m_p(p) {
        if (m_p && addRef) m_p->AddRef();
    }
    CDispatchDriver(const CDispatchDriver& other) : m_p(other.m_p) {
        if (m_p) m_p->AddRef();
    }
    CDispatchDriver(CDispatchDriver&& other) noexcept : m_p(other.m_p) { other.m_p = nullptr; }
    CDispatchDriver& operator=(CDispatchDriver other) noexcept {
        IDispatch* p = m_p;
        m_p = other.m_p;
        other.m_p = p;
        return *this;
    }
    ~CDispatchDriver() { ReleaseDispatch(); }

    bool CreateDispatch(const char* progId);
    void AttachDispatch(IDispatch* p, bool addRef) {
        if (p && addRef) p->AddRef();
        ReleaseDispatch();
        m_p = p;
    }
    void ReleaseDispatch() {
        if (IDispatch* p = m_p) {
            m_p = nullptr;
            p->Release();
        }
    }
    IDispatch* GetDispatch() const { return m_p; }  // borrowed
    explicit operator bool() const { return m_p != nullptr; }

    // Inline, like the calls below: the drawing code makes several per object it draws.
    HRESULT Invoke(DISPID id, WORD flags, CArgs args, CVariant* pResult) const {
        if (!m_p) return E_POINTER;
        return m_p->Invoke(id, flags, args, pResult);
    }
    HRESULT GetI4(DISPID id, int32_t* out) const {
        CVariant v;
        HRESULT hr = Invoke(id, DISPATCH_PROPERTYGET, {}, &v);
        if (FAILED(hr)) return hr;
        if (v.vt() != VT_I4 && v.vt() != VT_BOOL) return DISP_E_TYPEMISMATCH;
        *out = v.lVal();
        return S_OK;
    }
    HRESULT GetR8(DISPID id, double* out) const {
        CVariant v;
        HRESULT hr = Invoke(id, DISPATCH_PROPERTYGET, {}, &v);
        if (FAILED(hr)) return hr;
        if (v.vt() != VT_R8) return DISP_E_TYPEMISMATCH;
        *out = v.dblVal();
        return S_OK;
    }
    HRESULT GetBstr(DISPID id, std::string* out) const;
    HRESULT GetObj(DISPID id, CDispatchDriver* out) const {
        CVariant v;
        HRESULT hr = Invoke(id, DISPATCH_PROPERTYGET, {}, &v);
        if (FAILED(hr)) return hr;
        if (v.vt() != VT_DISPATCH || !v.pdispVal()) return DISP_E_TYPEMISMATCH;
        out->AttachDispatch(v.DetachDispatch(), false);
        return S_OK;
    }
    HRESULT Put(DISPID id, CVariant value) const {
        if (!m_p) return E_POINTER;
        return m_p->Invoke(id, DISPATCH_PROPERTYPUT, CArgs(&value, 1), nullptr);
    }

private:
    IDispatch* m_p = nullptr;
};
