// Automation stand-in: variants own their object references, argument checks refuse bad
// types, unknown ProgIDs fail.
#include "automation/automation.h"

#include <gtest/gtest.h>

namespace {

// Tests variants and dispatch calls with Probe, a small object whose only method, id 1, doubles an
// integer. The tests call it through CDispatchDriver and check result codes, reference counts and
// the trace. The trace and the fault hook are shared by the whole program, so the test that sets
// them also resets them.
class Probe : public CDispatchObject {
public:
    const char* ClassName() const override { return "Probe"; }

protected:
    HRESULT DoInvoke(DISPID id, WORD, CArgs args,
                     CVariant* pResult) override {
        // The id is checked before the arguments, so an unknown id with no arguments gives
        // DISP_E_MEMBERNOTFOUND and not DISP_E_BADPARAMCOUNT.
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
        // One reference is from new, one is held by a and one by c; the move took over b's without
        // adding any.
        EXPECT_EQ(p->RefCount(), 3u);
        CVariant d;
        d = c;
        EXPECT_EQ(p->RefCount(), 4u);
    }
    EXPECT_EQ(p->RefCount(), 1u);
    // Gives back the reference from new, the last one, which destroys the object.
    p->Release();
    EXPECT_EQ(LiveObjectCount(), before);
}

TEST(Variant, DescribeForTraces) {
    EXPECT_EQ(CVariant::I4(-3).Describe(), "-3");
    // Seventeen significant digits are enough to tell any two doubles apart.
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
    // Starts as a non-null value, so the check below proves that a failed creation sets the
    // pointer to null.
    IDispatch* p = reinterpret_cast<IDispatch*>(1);
    EXPECT_EQ(CreateObjectByProgID("No.Such.Class", &p), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(p, nullptr);
    CDispatchDriver d;
    EXPECT_FALSE(d.CreateDispatch("No.Such.Class"));
    EXPECT_FALSE(d);
}

TEST(Dispatch, FaultHookFailsChosenCallsAndIsTraced) {
    TraceClear();
    TraceEnable(true);
    SetDispatchFaultHook([](const char*, DISPID id, WORD) { return id == 1 ? E_FAIL : S_OK; });
    CDispatchDriver d(new Probe, false);
    CVariant r;
    EXPECT_EQ(d.Invoke(1, DISPATCH_METHOD, {CVariant::I4(1)}, &r), E_FAIL);
    // Hook and trace are switched off before the checks, because a failing ASSERT leaves the test
    // at once and later tests would still have them on.
    SetDispatchFaultHook(nullptr);
    TraceEnable(false);
    ASSERT_EQ(TraceEntries().size(), 1u);
    EXPECT_EQ(TraceEntries()[0].ToString(), "Probe.M1(1)");
    TraceClear();
}

}  // namespace
