// Host-library stand-ins: found by name and ordinal only; the kernel's object data codes,
// records and erasure, and their refusal of bad input.
#include "hostlibs/hostlibs.h"

#include <gtest/gtest.h>

#include "automation/automation.h"
#include "gis/quokka.h"
#include "hostlibs/loader.h"

namespace {

TEST(Loader, FindsLibrariesByNameAndFunctionsByOrdinal) {
    // The name is accepted without an extension, and in capitals with one.
    HMODULE px = LoadLibrary("pxBase");
    HMODULE qm = LoadLibrary("QMKERNEL.DLL");
    ASSERT_NE(px, nullptr);
    ASSERT_NE(qm, nullptr);
    EXPECT_EQ(LoadLibrary("user32"), nullptr);
    EXPECT_EQ(LoadLibrary(nullptr), nullptr);
    for (uintptr_t ordinal : {1, 2, 3})
        EXPECT_NE(GetProcAddress(px, MAKEINTRESOURCE(ordinal)), nullptr);
    for (uintptr_t ordinal : {32, 41, 58, 131})
        EXPECT_NE(GetProcAddress(qm, MAKEINTRESOURCE(ordinal)), nullptr);
    // Ordinals belong to their library: 1 was found in the other one just above but does not exist
    // here.
    EXPECT_EQ(GetProcAddress(qm, MAKEINTRESOURCE(1)), nullptr);
    EXPECT_EQ(GetProcAddress(nullptr, MAKEINTRESOURCE(1)), nullptr);
    EXPECT_EQ(GetProcAddress(px, "SetPointObject"), nullptr);  // by ordinal only
}

// Calls the kernel functions directly, without the loader, and checks their effect on the map's
// own objects through FindObject.
class KernelTest : public ::testing::Test {
protected:
    // A new line in the map with the given points; returns its handle.
    int32_t NewLine(std::vector<QoPoint3D> points, DISPID create = 16) {
        CDispatchDriver f;
        // The create argument only picks the class: 16 gives a line and any other value a fold
        // line. Create itself is invoked through id 16 for both.
        f.CreateDispatch(create == 16 ? "QuokkaObjects.FTLine" : "QuokkaObjects.FTFoldLine");
        f.Invoke(16, DISPATCH_METHOD, {}, nullptr);
        int32_t handle = 0;
        f.GetI4(15, &handle);
        if (!points.empty()) {
            CDispatchDriver list;
            f.GetObj(13, &list);
            // Points travel in a list object: it is taken from the feature, filled, then put back,
            // which is what hands the new points to the feature.
            PxSetPointsObject(points.data(), static_cast<int32_t>(points.size()),
                              list.GetDispatch());
            f.Put(13, CVariant::Obj(list.GetDispatch()));
        }
        return handle;
    }

    CQuokkaMapControl map;
};

TEST_F(KernelTest, ObjectDataCountsReadsAndWritesPoints) {
    const int32_t h = NewLine({{1, 2, 3}, {4, 5, 6}});
    int32_t n = 0;
    // Code 103 writes the number of points into the buffer, 105 copies points out and 104 copies
    // them in. A result of 1 means done and 0 refused.
    ASSERT_EQ(QmObjectData(h, 103, &n, 0), 1);
    EXPECT_EQ(n, 2);
    QoPoint3D pts[2];
    ASSERT_EQ(QmObjectData(h, 105, pts, 2), 1);
    EXPECT_EQ(pts[1].y, 5);
    pts[0].x = 10;
    pts[1].z = 7;
    ASSERT_EQ(QmObjectData(h, 104, pts, 2), 1);
    EXPECT_EQ(map.FindObject(h)->points[0].x, 10);
    EXPECT_EQ(map.FindObject(h)->points[1].z, 7);

    // Reads and writes never go past the object's points.
    QoPoint3D big[4] = {{9, 9, 9}, {9, 9, 9}, {9, 9, 9}, {9, 9, 9}};
    // Asking for 4 points of an object that has 2 still succeeds; entries 2 and 3 of the buffer
    // keep their 9s. Writing 4 likewise leaves the object with 2 points.
    ASSERT_EQ(QmObjectData(h, 105, big, 4), 1);
    EXPECT_EQ(big[2].x, 9);
    ASSERT_EQ(QmObjectData(h, 104, big, 4), 1);
    EXPECT_EQ(map.FindObject(h)->points.size(), 2u);
}

TEST_F(KernelTest, ObjectDataRefusesBadInput) {
    const int32_t h = NewLine({{0, 0, 0}, {1, 1, 0}});
    int32_t n = 0;
    QoPoint3D pts[2];
    // One thing is wrong in each call: a zero or negative handle, an unknown code, a null buffer,
    // a negative count, then a code for another class.
    EXPECT_EQ(QmObjectData(0, 103, &n, 0), 0);
    EXPECT_EQ(QmObjectData(-5, 105, pts, 2), 0);
    EXPECT_EQ(QmObjectData(h, 999, pts, 2), 0);
    EXPECT_EQ(QmObjectData(h, 105, nullptr, 2), 0);
    EXPECT_EQ(QmObjectData(h, 104, pts, -1), 0);
    EXPECT_EQ(QmObjectData(h, 26, pts, 2), 0);  // vertices only for a fold line
}

TEST_F(KernelTest, FoldLineVerticesAreSetByCode26) {
    const int32_t h = NewLine({}, 17);
    QoPoint3D pts[3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    ASSERT_EQ(QmObjectData(h, 26, pts, 3), 1);
    // Unlike code 104, code 26 sets the number of points too: the fold line was given none and now
    // has three.
    ASSERT_EQ(map.FindObject(h)->points.size(), 3u);
    EXPECT_EQ(map.FindObject(h)->points[2].y, 1);
}

// Committing takes two steps: a record is made for an object's handle, then a list of records is
// registered with the map through id 68.
TEST_F(KernelTest, RecordsCommitForGoodAndBadRecordsCommitNothing) {
    const int32_t a = NewLine({{0, 0, 0}, {1, 0, 0}});
    const int32_t b = NewLine({{0, 1, 0}, {1, 1, 0}});
    EXPECT_EQ(QmMakeObjectRecord(map.KernelHandle(), 45, &a, 0), 0);      // wrong code
    EXPECT_EQ(QmMakeObjectRecord(map.KernelHandle() + 1, 46, &a, 0), 0);  // other map
    EXPECT_EQ(QmMakeObjectRecord(map.KernelHandle(), 46, nullptr, 0), 0);
    const int32_t ra = QmMakeObjectRecord(map.KernelHandle(), 46, &a, 0);
    const int32_t rb = QmMakeObjectRecord(map.KernelHandle(), 46, &b, 0);
    ASSERT_NE(ra, 0);
    ASSERT_NE(rb, 0);

    CDispatchDriver m(map.GetControlDispatch(), true);
    auto registerRecords = [&](std::vector<int32_t> records) {
        // The count is read before the vector is moved into the argument, which would leave it
        // empty.
        const auto n = static_cast<int32_t>(records.size());
        return m.Invoke(68, DISPATCH_METHOD,
                        {CVariant::ArrayI4(std::move(records)), CVariant::I4(n), CVariant::I4(1)},
                        nullptr);
    };
    // The good record comes first, so this shows that the list is checked as a whole before
    // anything is committed. The refused call does not use up ra either, as the next call
    // registers it.
    EXPECT_EQ(registerRecords({ra, 12345}), DISP_E_BADINDEX);
    EXPECT_FALSE(map.FindObject(a)->committed);
    ASSERT_EQ(registerRecords({ra, rb}), S_OK);
    EXPECT_TRUE(map.FindObject(a)->committed);
    EXPECT_TRUE(map.FindObject(b)->committed);
    EXPECT_EQ(registerRecords({ra}), DISP_E_BADINDEX);  // a record is used once
    EXPECT_EQ(QmEraseObject(a), 0);                     // the map owns it now
    EXPECT_NE(map.FindObject(a), nullptr);
}

TEST_F(KernelTest, PointObjectsAndLineStyleExtents) {
    CDispatchDriver p;
    ASSERT_TRUE(p.CreateDispatch("QuokkaObjects.QOPoint"));
    PxSetPointObject({1.5, -2.5, 3}, p.GetDispatch());
    QoPoint3D out;
    PxGetPointObject(p.GetDispatch(), &out);
    EXPECT_EQ(out.x, 1.5);
    EXPECT_EQ(out.y, -2.5);
    EXPECT_EQ(out.z, 3);
    // The buffer still holds the point read above, so the zero must come from this call.
    PxGetPointObject(map.GetControlDispatch(), &out);  // not a point: zeros
    EXPECT_EQ(out.x, 0);
    // No object, or one of another class: nothing is written, nothing breaks.
    const QoPoint3D one{1, 1, 1};
    PxSetPointObject(one, nullptr);
    PxSetPointObject(one, map.GetControlDispatch());
    PxSetPointsObject(&one, 1, nullptr);
    PxSetPointsObject(&one, 1, p.GetDispatch());
    out.x = 9;
    PxGetPointObject(nullptr, &out);
    EXPECT_EQ(out.x, 0);
    // The point keeps its 1.5 through the calls above, including the one that offered it a list of
    // points.
    PxGetPointObject(p.GetDispatch(), &out);
    EXPECT_EQ(out.x, 1.5);

    double rect[4];
    // The rectangle holds the low corner in entries 0 and 1 and the high corner in 2 and 3, so
    // both differences are positive for a style with an extent.
    ASSERT_EQ(QmGetLineStyleExtent(0, 1, 22, rect), 1);
    EXPECT_GT(rect[2] - rect[0], 0);
    EXPECT_GT(rect[3] - rect[1], 0);
    QmGetLineStyleExtent(7, 7, 7, rect);
    EXPECT_EQ(rect[2], 0);
    EXPECT_EQ(QmGetLineStyleExtent(0, 1, 22, nullptr), 0);
}

}  // namespace
