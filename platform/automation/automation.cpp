// Automation stand-in: variants, reference counting, ProgID registry and call trace.
#include "automation.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string_view>
#include <utility>

// ---- CVariant ------------------------------------------------------------------------------

CVariant CVariant::Bstr(std::string gbk) {
    CVariant r(VT_BSTR, 0);
    r.m_u.ps = new std::string(std::move(gbk));
    // Set only once the slot points at the new text: if the allocation throws, the destructor
    // finds nothing held and leaves the slot alone.
    r.m_bHeld = true;
    return r;
}

CVariant CVariant::ArrayI4(std::vector<int32_t> values) {
    CVariant r;
    r.m_u.pa = new std::vector<int32_t>(std::move(values));
    r.m_vt = VT_ARRAY_I4;
    r.m_bHeld = true;
    return r;
}

const std::string& CVariant::EmptyText() {
    static const std::string kEmpty;
    return kEmpty;
}

const std::vector<int32_t>& CVariant::arrayI4() const {
    static const std::vector<int32_t> kEmpty;
    return m_vt == VT_ARRAY_I4 ? *m_u.pa : kEmpty;
}

// Runs from the copy constructor, which has copied the type and slot but left m_bHeld false. Until
// a case below replaces it, the slot still points at what the other variant uses.
void CVariant::CopyHeld(const CVariant& other) {
    switch (m_vt) {
        case VT_BSTR:
            // A view's text is copied as well, so the copy does not depend on the caller's string.
            m_u.ps = new std::string(*other.m_u.ps);
            m_bHeld = true;
            break;
        case VT_DISPATCH:
            // A null object stays unheld, which keeps the destructor from calling Release through
            // null.
            if (m_u.p) {
                m_u.p->AddRef();
                m_bHeld = true;
            }
            break;
        case VT_ARRAY_I4:
            m_u.pa = new std::vector<int32_t>(*other.m_u.pa);
            m_bHeld = true;
            break;
        default:
            break;
    }
}

CVariant& CVariant::operator=(const CVariant& other) {
    // The copy is finished before the old value is given up, so an allocation that throws leaves
    // this variant as it was. The move assignment then takes the copy over.
    if (this != &other) *this = CVariant(other);
    return *this;
}

void CVariant::Clear() {
    // The variant is emptied before anything is released, because Release may run a destructor
    // that reaches this same variant again. Callers check m_bHeld first, and that is set only for
    // a non-null pointer, so the Release below needs no null check.
    const VARTYPE vt = m_vt;
    const Slot u = m_u;
    m_vt = VT_EMPTY;
    m_bHeld = false;
    m_u.p = nullptr;
    if (vt == VT_DISPATCH) u.p->Release();
    if (vt == VT_ARRAY_I4) delete u.pa;
    if (vt == VT_BSTR) delete u.ps;
}

IDispatch* CVariant::DetachDispatch() {
    // A variant of another type keeps its value; only an object variant is emptied.
    if (m_vt != VT_DISPATCH) return nullptr;
    IDispatch* p = m_u.p;
    if (p && !m_bHeld) p->AddRef();  // a view: the caller gets a reference all the same
    m_u.p = nullptr;
    m_vt = VT_EMPTY;
    m_bHeld = false;
    return p;
}

std::string CVariant::Describe() const {
    char buf[64];
    switch (m_vt) {
        case VT_EMPTY:
            return "empty";
        case VT_I4:
            std::snprintf(buf, sizeof buf, "%d", m_l);
            return buf;
        case VT_R8:
            // 17 significant digits tell any two doubles apart: 0.5 prints as 0.5, but 0.1 as
            // 0.10000000000000001.
            std::snprintf(buf, sizeof buf, "%.17g", m_u.d);
            return buf;
        case VT_BOOL:
            return m_l ? "TRUE" : "FALSE";
        case VT_BSTR:
            return "\"" + bstrVal() + "\"";
        case VT_DISPATCH:
            return m_u.p ? std::string("obj:") + m_u.p->ClassName() : "obj:null";
        case VT_ARRAY_I4: {
            std::string s = "[";
            const std::vector<int32_t>& a = arrayI4();
            for (size_t i = 0; i < a.size(); ++i) {
                if (i) s += ",";
                std::snprintf(buf, sizeof buf, "%d", a[i]);
                s += buf;
            }
            return s + "]";
        }
        // The address is left out, as it could differ from run to run.
        case VT_BYREF_I4:
        case VT_BYREF_R8:
            return "&";
    }
    return "?";
}

// ---- reference counting --------------------------------------------------------------------

namespace {
bool g_bFaultHook = false;  // a fault hook is set
bool g_bCallHooks = false;  // calls are traced or a fault hook is set: Invoke asks one flag
std::vector<TraceEntry>& Trace() {
    static std::vector<TraceEntry> trace;
    return trace;
}
DispatchFaultHook& FaultHook() {
    static DispatchFaultHook hook;
    return hook;
}
// Looked up by the caller's text without making a string of it. Entries are never removed
// (registering a name again replaces its factory in place), so pointers to them stay valid.
std::map<std::string, ProgIdFactory, std::less<>>& Registry() {
    static std::map<std::string, ProgIdFactory, std::less<>> registry;
    return registry;
}

// Callers make the same few classes over and over, in turn: the entries found lately are
// tried first, each by one comparison of the texts.
using RegistryEntry = std::pair<const std::string, ProgIdFactory>;
constexpr size_t kRecentProgIds = 4;
// Filled from the front, so the first null slot ends the used part. An entry is inserted only
// after no slot matched its name, so none appears twice.
const RegistryEntry* g_aRecentProgIds[kRecentProgIds] = {};

const RegistryEntry* FindProgID(const char* progId) {
    for (size_t i = 0; i < kRecentProgIds; ++i) {
        const RegistryEntry* entry = g_aRecentProgIds[i];
        if (!entry) break;
        if (std::strcmp(entry->first.c_str(), progId) != 0) continue;
        // A hit moves one place up: classes made in turn keep their places near the front.
        if (i > 0) {
            // With A, B, C, D in the slots, a hit on C leaves A, C, B, D.
            g_aRecentProgIds[i] = g_aRecentProgIds[i - 1];
            g_aRecentProgIds[i - 1] = entry;
        }
        return entry;
    }
    auto it = Registry().find(std::string_view(progId));
    // A miss is not remembered, so a name registered later is found on the next search.
    if (it == Registry().end()) return nullptr;
    // With A, B, C, D in the slots, finding E in the map leaves E, A, B, C; D drops out but stays
    // registered.
    for (size_t j = kRecentProgIds - 1; j > 0; --j) g_aRecentProgIds[j] = g_aRecentProgIds[j - 1];
    g_aRecentProgIds[0] = &*it;
    return &*it;
}
}  // namespace

int64_t g_nLiveObjects = 0;

uint32_t CDispatchObject::AddRef() { return ++m_nRef; }

uint32_t CDispatchObject::Release() {
    // The count is kept in a local because m_nRef is gone once the object has deleted itself.
    uint32_t n = --m_nRef;
    if (n == 0) delete this;
    return n;
}

namespace {

// Kept out of Invoke, so that a call without trace or hook costs little.
[[gnu::noinline, gnu::cold]] void TraceCall(const IDispatch& object, DISPID id, WORD flags,
                                            CArgs args) {
    TraceEntry e;
    e.cls = object.ClassName();
    e.id = id;
    e.kind = flags == DISPATCH_PROPERTYGET ? 'G' : flags == DISPATCH_PROPERTYPUT ? 'P' : 'M';
    // The arguments become text before the call runs, so the entry shows them as they were passed
    // and holds no reference to any object.
    for (const CVariant& a : args) e.args.push_back(a.Describe());
    Trace().push_back(std::move(e));
}

[[gnu::noinline, gnu::cold]] HRESULT AskFaultHook(const IDispatch& object, DISPID id, WORD flags) {
    return FaultHook()(object.ClassName(), id, flags);
}

}  // namespace

HRESULT CDispatchObject::Invoke(DISPID id, WORD flags, CArgs args, CVariant* pResult) {
    if (g_bCallHooks) [[unlikely]] {
        // Traced before the fault hook is asked, so a call that the hook makes fail still appears
        // in the trace.
        if (g_bTraceOn) TraceCall(*this, id, flags, args);
        if (g_bFaultHook) {
            HRESULT hr = AskFaultHook(*this, id, flags);
            // Only a failing code stops the call; any other answer is dropped and DoInvoke
            // supplies the result.
            if (FAILED(hr)) return hr;
        }
    }
    if (pResult) return DoInvoke(id, flags, args, pResult);
    // DoInvoke gets a non-null result pointer even when the caller wants no result; an object
    // returned into the scratch variant is released at the end of this call.
    CVariant scratch;
    return DoInvoke(id, flags, args, &scratch);
}

int64_t LiveObjectCount() { return g_nLiveObjects; }

// ---- argument helpers ----------------------------------------------------------------------

// ---- ProgID registry -----------------------------------------------------------------------

void RegisterProgID(const std::string& progId, ProgIdFactory factory) {
    Registry()[progId] = std::move(factory);
}

HRESULT CreateObjectByProgID(const char* progId, IDispatch** ppOut) {
    if (!ppOut) return E_POINTER;
    *ppOut = nullptr;
    // Must come before the search, which compares the text with strcmp and cannot take null.
    if (!progId) return REGDB_E_CLASSNOTREG;
    const RegistryEntry* entry = FindProgID(progId);
    if (!entry || !entry->second) return REGDB_E_CLASSNOTREG;  // an empty factory makes nothing
    IDispatch* p = entry->second();
    // A registered factory that returns null gives E_FAIL, which tells it apart from an unknown
    // name.
    if (!p) return E_FAIL;
    *ppOut = p;
    return S_OK;
}

// ---- trace ---------------------------------------------------------------------------------

std::string TraceEntry::ToString() const {
    // The kind is appended as a character and the id as decimal digits: class "FTLine", kind 'G',
    // id 7 and no arguments give "FTLine.G7()".
    std::string s = cls + "." + kind + std::to_string(id) + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) s += ",";
        s += args[i];
    }
    return s + ")";
}

bool g_bTraceOn = false;
void TraceEnable(bool on) {
    g_bTraceOn = on;
    // Invoke looks only at this combined flag first, so it must be recomputed wherever one of its
    // two parts changes, here and in SetDispatchFaultHook. Switching the trace off keeps the
    // entries recorded so far.
    g_bCallHooks = g_bTraceOn || g_bFaultHook;
}
void TraceClear() { Trace().clear(); }
void TraceRecord(TraceEntry entry) {
    if (g_bTraceOn) Trace().push_back(std::move(entry));
}
const std::vector<TraceEntry>& TraceEntries() { return Trace(); }

void SetDispatchFaultHook(DispatchFaultHook hook) {
    FaultHook() = std::move(hook);
    // Read from the stored hook, as the parameter has been moved from. An empty function clears
    // the flag, so Invoke never calls an empty hook, which would throw.
    g_bFaultHook = static_cast<bool>(FaultHook());
    g_bCallHooks = g_bTraceOn || g_bFaultHook;
}

// ---- CDispatchDriver -----------------------------------------------------------------------

bool CDispatchDriver::CreateDispatch(const char* progId) {
    // The old reference must go first: CreateObjectByProgID overwrites m_p without releasing it.
    // After a failure the driver is empty.
    ReleaseDispatch();
    return SUCCEEDED(CreateObjectByProgID(progId, &m_p));
}

HRESULT CDispatchDriver::GetBstr(DISPID id, std::string* out) const {
    CVariant v;
    HRESULT hr = Invoke(id, DISPATCH_PROPERTYGET, {}, &v);
    if (FAILED(hr)) return hr;
    // Nothing is converted: an I4 property is a type mismatch, and `out` is written only on
    // success.
    if (v.vt() != VT_BSTR) return DISP_E_TYPEMISMATCH;
    *out = v.bstrVal();
    return S_OK;
}
