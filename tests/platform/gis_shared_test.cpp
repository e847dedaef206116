// The GIS stand-in's shared record values: equal bytes share, anything else stays apart,
// and a value no feature holds any more leaves the pool.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "gis/objects.h"

using namespace qostub;

namespace {

TEST(SharedValues, NumbersThatCompareEqualButPrintApartStayApart) {
    struct Case {
        double a, b;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {{0.0, -0.0}, {-0.0, 0.0}, {nan, -nan}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        QoShared<QoLineStyleData> first = QoLineStyleData{0, 1, 22, c.a, c.a};
        QoShared<QoLineStyleData> second = QoLineStyleData{0, 1, 22, c.b, c.b};
        EXPECT_EQ(std::signbit(first->extentX), std::signbit(c.a));
        EXPECT_EQ(std::signbit(second->extentX), std::signbit(c.b));
        QoFontData fa, fb;
        fa.height = c.a;
        fb.height = c.b;
        QoShared<QoFontData> noteA = fa, noteB = fb;
        EXPECT_EQ(std::signbit(noteA->height), std::signbit(c.a));
        EXPECT_EQ(std::signbit(noteB->height), std::signbit(c.b));
    }
}

TEST(SharedValues, ChangingOneHolderLeavesTheOthers) {
    QoShared<QoFontData> a = QoFontData{};
    QoShared<QoFontData> b = a;
    a.Edit([](QoFontData& f) { f.faceName = "Courier"; });
    EXPECT_EQ(a->faceName, "Courier");
    EXPECT_EQ(b->faceName, "Arial");
    QoShared<std::string> t = std::string("x"), u = t;
    t = std::string("y");
    EXPECT_EQ(t.get(), "y");
    EXPECT_EQ(u.get(), "x");
    EXPECT_EQ(QoShared<std::string>().get(), "");
}

TEST(SharedValues, ANameNoFeatureHoldsLeavesThePool) {
    const size_t before = QoShared<std::string>::PoolSize();
    {
        CQuokkaMapControl map;
        for (int i = 0; i < 100; ++i) {
            auto* p = new CQoFeature(QoFeatureClass::Annotation);
            p->data.name = "name " + std::to_string(i);
            map.State().AddFeature(p);
            p->Release();
        }
        EXPECT_GE(QoShared<std::string>::PoolSize(), 100u);
    }
    // The last few values set stay for the next puts; the rest are gone with their map.
    EXPECT_LE(QoShared<std::string>::PoolSize(), before + 8);
}

// Texts are equal only byte for byte, at every length the comparison treats apart (short
// ones byte by byte, then as words, then by the library): one byte changed anywhere differs.
TEST(SharedValues, TextsDifferingInAnyOneByteAreApart) {
    for (size_t n = 0; n <= 20; ++n) {
        std::string a;
        for (size_t i = 0; i < n; ++i) a.push_back(static_cast<char>('a' + i));
        EXPECT_TRUE(QoValueSame(std::string_view(a), std::string_view(std::string(a)))) << n;
        for (size_t i = 0; i < n; ++i) {
            std::string b = a;
            b[i] = static_cast<char>(b[i] ^ 0x80);  // a GBK lead byte where ASCII was
            EXPECT_FALSE(QoValueSame(std::string_view(a), std::string_view(b))) << n << " " << i;
        }
        EXPECT_FALSE(QoValueSame(std::string_view(a), std::string_view(a + "z"))) << n;
    }
}

}  // namespace
