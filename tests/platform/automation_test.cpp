// Automation stand-in: variants own their object references, argument checks refuse bad
// types, unknown ProgIDs fail, remembered ProgIDs answer only for their own name.
#include "automation/automation.h"

#include <gtest/gtest.h>

namespace {

class Probe : public CDispatchObject {
public:
    const char* ClassName() const override { return "Probe"; }

protected:
    HRESULT DoInvoke(DISPID id, WORD, CArgs args, CVariant* pResult) override {
        if (id != 1) return DISP_E_MEMBERNOTFOUND;
        int32_t v = 0;
        HRESULT hr = ArgI4(args, 0, &v);
        if (SUCCEEDED(hr)) *pResult = CVariant::I4(v * 2);
        return hr;
    }
};

TEST(Variant, CopiesAndDestructionBalanceObjectReferences) {
    const int64_t before = LiveObjectCount();
    Probe* p = new Probe;
    {
        CVariant a = CVariant::Obj(p);
        CVariant b = a;
        CVariant c = std::move(b);
        EXPECT_EQ(p->RefCount(), 3u);
        CVariant d;
        d = c;
        EXPECT_EQ(p->RefCount(), 4u);
    }
    EXPECT_EQ(p->RefCount(), 1u);
    p->Release();
    EXPECT_EQ(LiveObjectCount(), before);
}

// A taken object's reference becomes the variant's: the object goes with the last variant.
TEST(Variant, TakenObjectGoesWithTheVariant) {
    const int64_t before = LiveObjectCount();
    Probe* p = new Probe;
    {
        CVariant v = CVariant::TakeObj(p);
        EXPECT_EQ(p->RefCount(), 1u);
        CVariant copy = v;
        EXPECT_EQ(p->RefCount(), 2u);
    }
    EXPECT_EQ(LiveObjectCount(), before);
    CVariant none = CVariant::TakeObj(nullptr);
    EXPECT_EQ(none.vt(), VT_DISPATCH);
    EXPECT_EQ(none.pdispVal(), nullptr);
    CVariant copy = none;  // nothing to add a reference to
    EXPECT_EQ(copy.pdispVal(), nullptr);
}

// An object view adds no reference and gives none back; a copy of it holds its own.
TEST(Variant, ObjectViewAddsNoReferenceItsCopyDoes) {
    const int64_t before = LiveObjectCount();
    Probe* p = new Probe;
    CVariant kept;
    {
        CVariant view = CVariant::ObjView(p);
        EXPECT_EQ(p->RefCount(), 1u);
        EXPECT_EQ(view.pdispVal(), p);
        CVariant moved = std::move(view);
        EXPECT_EQ(p->RefCount(), 1u);
        kept = moved;
        EXPECT_EQ(p->RefCount(), 2u);
    }
    EXPECT_EQ(p->RefCount(), 2u);
    // Detached from a view, the caller still gets a reference of its own.
    CVariant view = CVariant::ObjView(p);
    IDispatch* detached = view.DetachDispatch();
    EXPECT_EQ(detached, p);
    EXPECT_EQ(p->RefCount(), 3u);
    detached->Release();
    p->Release();
    EXPECT_EQ(kept.Describe(), "obj:Probe");
    kept = CVariant();
    EXPECT_EQ(LiveObjectCount(), before);
}

// A variant keeps one value; every accessor of another type reads nothing.
TEST(Variant, ReadingAnotherTypeGivesNothing) {
    Probe* probe = new Probe;
    int32_t l = 0;
    double d = 0.0;
    struct Case {
        const char* what;
        CVariant v;
    };
    const Case cases[] = {
        {"empty", CVariant()},
        {"I4", CVariant::I4(7)},
        {"R8", CVariant::R8(2.5)},
        {"BOOL", CVariant::Bool(true)},
        {"BSTR", CVariant::Bstr("text")},
        {"obj", CVariant::Obj(probe)},
        {"array", CVariant::ArrayI4({4, 5})},
        {"&I4", CVariant::RefI4(&l)},
        {"&R8", CVariant::RefR8(&d)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const VARTYPE vt = c.v.vt();
        EXPECT_EQ(c.v.lVal(), vt == VT_I4 ? 7 : vt == VT_BOOL ? 1 : 0);
        EXPECT_EQ(c.v.dblVal(), vt == VT_R8 ? 2.5 : 0.0);
        EXPECT_EQ(c.v.bstrVal(), vt == VT_BSTR ? "text" : "");
        EXPECT_EQ(c.v.pdispVal(), vt == VT_DISPATCH ? probe : nullptr);
        EXPECT_EQ(c.v.arrayI4(),
                  vt == VT_ARRAY_I4 ? std::vector<int32_t>({4, 5}) : std::vector<int32_t>());
        EXPECT_EQ(c.v.plVal(), vt == VT_BYREF_I4 ? &l : nullptr);
        EXPECT_EQ(c.v.pdblVal(), vt == VT_BYREF_R8 ? &d : nullptr);
    }
    probe->Release();
}

// A text view borrows the caller's text, a copy of it holds its own; a copied array is the
// copy's own, so either side may go first.
TEST(Variant, CopiesHoldTheirOwnTextAndArray) {
    std::string text = "first";
    CVariant view = CVariant::BstrView(text);
    CVariant moved = CVariant::BstrView(text);
    CVariant taken = std::move(moved);
    CVariant copy = view;
    CVariant assigned;
    assigned = view;
    text = "second, long enough to live on the heap";
    EXPECT_EQ(view.bstrVal(), text);
    EXPECT_EQ(taken.bstrVal(), text);
    EXPECT_EQ(copy.bstrVal(), "first");
    EXPECT_EQ(assigned.bstrVal(), "first");
    EXPECT_EQ(copy.Describe(), "\"first\"");

    CVariant array = CVariant::ArrayI4({1, 2, 3});
    CVariant array2 = array;
    array = CVariant::I4(0);
    EXPECT_EQ(array2.arrayI4(), std::vector<int32_t>({1, 2, 3}));
    CVariant array3 = std::move(array2);
    EXPECT_EQ(array2.vt(), VT_EMPTY);
    EXPECT_EQ(array3.Describe(), "[1,2,3]");
}

TEST(Variant, DescribeForTraces) {
    EXPECT_EQ(CVariant::I4(-3).Describe(), "-3");
    EXPECT_EQ(CVariant::R8(0.1).Describe(), "0.10000000000000001");
    EXPECT_EQ(CVariant::Bool(true).Describe(), "TRUE");
    EXPECT_EQ(CVariant::Bstr("ab").Describe(), "\"ab\"");
    EXPECT_EQ(CVariant::ArrayI4({1, 2}).Describe(), "[1,2]");
    int32_t out = 0;
    EXPECT_EQ(CVariant::RefI4(&out).Describe(), "&");
}

TEST(Dispatch, BadCallsFailWithoutEffect) {
    CDispatchDriver d(new Probe, false);
    CVariant r;
    EXPECT_EQ(d.Invoke(1, DISPATCH_METHOD, {CVariant::I4(21)}, &r), S_OK);
    EXPECT_EQ(r.lVal(), 42);
    EXPECT_EQ(d.Invoke(2, DISPATCH_METHOD, {}, &r), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(d.Invoke(1, DISPATCH_METHOD, {CVariant::Bstr("x")}, &r), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(d.Invoke(1, DISPATCH_METHOD, {}, &r), DISP_E_BADPARAMCOUNT);
    CDispatchDriver empty;
    EXPECT_EQ(empty.Invoke(1, DISPATCH_METHOD, {}, &r), E_POINTER);
}

TEST(Dispatch, UnknownProgIdIsNotRegistered) {
    IDispatch* p = reinterpret_cast<IDispatch*>(1);
    EXPECT_EQ(CreateObjectByProgID("No.Such.Class", &p), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(p, nullptr);
    CDispatchDriver d;
    EXPECT_FALSE(d.CreateDispatch("No.Such.Class"));
    EXPECT_FALSE(d);
}

// The registry remembers its last hits: a remembered name must not answer for another one,
// and what is registered or replaced later must be found.
TEST(Dispatch, ProgIdLookupAfterHits) {
    int made = 0;
    RegisterProgID("Test.ProbeA", [&made] {
        ++made;
        return new Probe;
    });
    RegisterProgID("Test.ProbeAB", [] { return new Probe; });
    const int64_t before = LiveObjectCount();
    struct Case {
        const char* progId;
        HRESULT hr;
    };
    // Every name in turn after a hit, so that each lookup follows a remembered entry.
    const Case cases[] = {
        {"Test.ProbeA", S_OK},
        {"Test.Probe", REGDB_E_CLASSNOTREG},
        {"Test.ProbeA", S_OK},
        {"Test.ProbeAB", S_OK},
        {"Test.ProbeA", S_OK},
        {"Test.ProbeABC", REGDB_E_CLASSNOTREG},
        {"Test.ProbeAB", S_OK},
        {"test.probea", REGDB_E_CLASSNOTREG},
        {"", REGDB_E_CLASSNOTREG},
        {"Test.ProbeA", S_OK},
        {"Test.ProbeLater", REGDB_E_CLASSNOTREG},
    };
    for (const Case& c : cases) {
        IDispatch* p = reinterpret_cast<IDispatch*>(1);
        EXPECT_EQ(CreateObjectByProgID(c.progId, &p), c.hr) << c.progId;
        EXPECT_EQ(p != nullptr, c.hr == S_OK) << c.progId;
        if (p) p->Release();
    }
    EXPECT_EQ(made, 4);
    // Registered after the misses above; then a replaced factory for a remembered name.
    RegisterProgID("Test.ProbeLater", [] { return new Probe; });
    CDispatchDriver d;
    EXPECT_TRUE(d.CreateDispatch("Test.ProbeLater"));
    EXPECT_TRUE(d.CreateDispatch("Test.ProbeA"));
    EXPECT_EQ(made, 5);
    RegisterProgID("Test.ProbeA", [] { return nullptr; });
    EXPECT_FALSE(d.CreateDispatch("Test.ProbeA"));
    RegisterProgID("Test.ProbeA", ProgIdFactory());
    IDispatch* p = nullptr;
    EXPECT_EQ(CreateObjectByProgID("Test.ProbeA", &p), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(made, 5);
    d.ReleaseDispatch();
    EXPECT_EQ(LiveObjectCount(), before);
}

TEST(Dispatch, FaultHookFailsChosenCallsAndIsTraced) {
    TraceClear();
    TraceEnable(true);
    SetDispatchFaultHook([](const char*, DISPID id, WORD) { return id == 1 ? E_FAIL : S_OK; });
    CDispatchDriver d(new Probe, false);
    CVariant r;
    EXPECT_EQ(d.Invoke(1, DISPATCH_METHOD, {CVariant::I4(1)}, &r), E_FAIL);
    SetDispatchFaultHook(nullptr);
    TraceEnable(false);
    ASSERT_EQ(TraceEntries().size(), 1u);
    EXPECT_EQ(TraceEntries()[0].ToString(), "Probe.M1(1)");
    TraceClear();
}

// The trace and the fault hook are switched on and off apart: either one alone still works.
TEST(Dispatch, FaultHookAndTraceWorkAlone) {
    CDispatchDriver d(new Probe, false);
    CVariant r;
    TraceClear();
    SetDispatchFaultHook([](const char*, DISPID, WORD) { return E_FAIL; });
    EXPECT_EQ(d.Invoke(1, DISPATCH_METHOD, {CVariant::I4(1)}, &r), E_FAIL);
    TraceEnable(true);
    TraceEnable(false);
    EXPECT_EQ(d.Invoke(1, DISPATCH_METHOD, {CVariant::I4(1)}, &r), E_FAIL);
    EXPECT_TRUE(TraceEntries().empty());
    TraceEnable(true);
    SetDispatchFaultHook(nullptr);
    EXPECT_EQ(d.Invoke(1, DISPATCH_METHOD, {CVariant::I4(2)}, &r), S_OK);
    TraceEnable(false);
    EXPECT_EQ(d.Invoke(1, DISPATCH_METHOD, {CVariant::I4(3)}, &r), S_OK);
    ASSERT_EQ(TraceEntries().size(), 1u);
    EXPECT_EQ(TraceEntries()[0].ToString(), "Probe.M1(2)");
    TraceClear();
}

}  // namespace
