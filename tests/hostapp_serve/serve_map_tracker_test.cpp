// The map's SVG is rendered again only when a moved copy of the last rendering would not
// show the map: the uncommitted objects moved by one offset give that offset instead.
#include <gtest/gtest.h>

#include <functional>

#include "ServeMapTracker.h"
#include "common/QoDraw.h"
#include "gis/objects.h"

namespace {

// Checks when the tracker renders a map's SVG anew and when it only reports an offset. Each test
// starts from a map of two lines and a text, already rendered once by the fixture's tracker, so
// that later Update calls are compared with that rendering. The tests change the objects in the
// map directly, then call Update and read its result with the offset and the version. A result
// without an SVG means that the last rendering still serves, shifted by the offset.
class ServeMapTrackerTest : public ::testing::Test {
public:
    void SetUp() override {
        m_map.SetWindowRect({0, 0, 800, 600});
        m_draw.SetMap(&m_map);
        m_draw.AddLayer("chart");
        m_draw.AddLine(Point3D{0, 0, 0}, Point3D{10, 0, 0}, std::string("a"));
        m_draw.AddLine(Point3D{0, 5, 0}, Point3D{10, 5, 0}, std::string("b"));
        m_draw.AddText("t", Point3D{1, 2, 0}, 1.0, 0.0, std::string("c"));
        ASSERT_TRUE(m_tracker.Update(m_map, false));
    }
    QoFeatureData& Object(size_t i) { return m_map.State().features[i]->data; }
    // Moves the objects' points (and a text's anchor) by an offset, object i by extra.
    void Move(double dx, double dy, size_t odd = SIZE_MAX, double extra = 0.0) {
        for (size_t i = 0; i < m_map.State().features.size(); ++i) {
            QoFeatureData& f = Object(i);
            // The default SIZE_MAX equals no index, so without odd the objects move as one.
            const double e = i == odd ? extra : 0.0;
            for (QoPoint3D& p : f.points) p.x += dx + e, p.y += dy;
            f.position.x += dx + e;
            f.position.y += dy;
        }
    }
    // Declared before m_draw, which is given its address, so the map is destroyed after it.
    CQuokkaMapControl m_map;
    CQoDraw m_draw;
    CServeMapTracker m_tracker;
};

TEST_F(ServeMapTrackerTest, TheFirstRenderingGroupsTheUncommittedObjects) {
    CServeMapTracker fresh;
    const auto svg = fresh.Update(m_map, false);
    ASSERT_TRUE(svg);
    const size_t group = svg->find("<g id=\"following\">");
    ASSERT_NE(group, std::string::npos);
    EXPECT_GT(svg->find("<line", group), group);
    EXPECT_EQ(fresh.Version(), 1u);
}

TEST_F(ServeMapTrackerTest, MovingTogetherGivesTheOffsetAndNoRendering) {
    Move(3.5, -2);
    EXPECT_FALSE(m_tracker.Update(m_map, false));
    // Exact comparison works because 3.5 and 2 have no rounding error in binary.
    EXPECT_EQ(m_tracker.OffsetX(), 3.5);
    EXPECT_EQ(m_tracker.OffsetY(), -2);
    Move(1, 1);  // the offset counts from the rendering, not from the last move
    EXPECT_FALSE(m_tracker.Update(m_map, false));
    EXPECT_EQ(m_tracker.OffsetX(), 4.5);
    EXPECT_EQ(m_tracker.OffsetY(), -1);
    EXPECT_EQ(m_tracker.Version(), 1u);
}

TEST_F(ServeMapTrackerTest, AnythingElseRendersAgainFromOffsetZero) {
    struct Case {
        const char* what;
        // The lambdas reach the members through the base fixture's type, which is why those are
        // public.
        std::function<void(ServeMapTrackerTest&)> change;
    } cases[] = {
        {"the last line moved apart", [](ServeMapTrackerTest& t) { t.Move(2, 2, 1, 0.5); }},
        {"the text moved apart", [](ServeMapTrackerTest& t) { t.Move(2, 2, 2, 0.5); }},
        {"a point added",
         [](ServeMapTrackerTest& t) {
             t.Object(0).points.push_back({1, 1, 0});
         }},
        {"an object committed", [](ServeMapTrackerTest& t) { t.Object(1).committed = true; }},
        {"an object added",
         [](ServeMapTrackerTest& t) {
             t.m_draw.AddLine(Point3D{0, 9, 0}, Point3D{1, 9, 0}, std::string("d"));
         }},
        {"asked to", [](ServeMapTrackerTest& t) { t.Move(2, 2); }},
    };
    // The cases share one map and tracker: changes pile up, and each case's rendering is the next
    // one's baseline.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Makes the offset nonzero first, so the zero checked below must come from the new
        // rendering.
        Move(1, 1);
        ASSERT_FALSE(m_tracker.Update(m_map, false));
        const uint64_t version = m_tracker.Version();
        c.change(*this);
        // The last case moves everything together, which alone would give an offset; only the true
        // flag forces its rendering.
        EXPECT_TRUE(m_tracker.Update(m_map, std::string(c.what) == "asked to"));
        EXPECT_EQ(m_tracker.Version(), version + 1);
        EXPECT_EQ(m_tracker.OffsetX(), 0.0);
    }
}

}  // namespace
