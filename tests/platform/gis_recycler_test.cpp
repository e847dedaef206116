// The GIS stand-in's recycled object memory: a released object's block serves the next one
// of its class, made afresh; the kept blocks are bounded; other sizes use the general heap;
// under AddressSanitizer a use after release is still reported.
#include <gtest/gtest.h>

#include <vector>

#include "gis/objects.h"

using namespace qostub;

namespace {

TEST(Recycler, ReleasedBlockServesTheNextObjectMadeAfresh) {
    const int64_t live = LiveObjectCount();
    CQoFont* first = new CQoFont;
    first->data.height = 7.0;
    first->data.faceName = "Courier";
    const void* block = first;
    first->Release();
    CQoFont* second = new CQoFont;
    EXPECT_EQ(static_cast<const void*>(second), block);
    EXPECT_EQ(second->data.height, 1.0);
    EXPECT_EQ(second->data.faceName, "Arial");
    EXPECT_EQ(second->RefCount(), 1u);
    second->Release();
    EXPECT_EQ(LiveObjectCount(), live);
}

TEST(Recycler, KeepsAtMostItsBoundAndTakesNewestFirst) {
    constexpr size_t kMany = QoRecycled<CQoPoint>::kKept + 10;
    std::vector<CQoPoint*> points;
    for (size_t i = 0; i < kMany; ++i) points.push_back(new CQoPoint);
    EXPECT_EQ(QoRecycled<CQoPoint>::KeptBlocks(), 0u);
    for (CQoPoint* p : points) p->Release();
    EXPECT_EQ(QoRecycled<CQoPoint>::KeptBlocks(), QoRecycled<CQoPoint>::kKept);
    // The block released last comes back first.
    CQoPoint* again = new CQoPoint;
    EXPECT_EQ(again, points[QoRecycled<CQoPoint>::kKept - 1]);
    EXPECT_EQ(QoRecycled<CQoPoint>::KeptBlocks(), QoRecycled<CQoPoint>::kKept - 1);
    again->Release();
}

// A larger class derived from a recycled one keeps to the general heap both ways.
class CWidePoint : public CQoPoint {
public:
    double extra[8] = {};
};

TEST(Recycler, OtherSizesUseTheGeneralHeap) {
    CQoPoint* warm = new CQoPoint;
    warm->Release();  // at least one kept block that a wrong-size request could take
    const size_t kept = QoRecycled<CQoPoint>::KeptBlocks();
    CQoPoint* wide = new CWidePoint;
    EXPECT_EQ(QoRecycled<CQoPoint>::KeptBlocks(), kept);
    wide->Release();
    EXPECT_EQ(QoRecycled<CQoPoint>::KeptBlocks(), kept);
}

#if defined(__SANITIZE_ADDRESS__)
TEST(RecyclerDeathTest, UseAfterReleaseIsReported) {
    EXPECT_DEATH(
        {
            CQoFont* font = new CQoFont;
            volatile double* height = &font->data.height;
            font->Release();
            *height = 2.0;
        },
        "use-after-poison");
}
#endif

}  // namespace
