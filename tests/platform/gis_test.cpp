// GIS stand-in: features enter the map on Create, dispatch errors change nothing, the text
// metric, the view transform, and the map dump's schema and exact numbers.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "automation/automation.h"
#include "gis/quokka.h"
#include "hostlibs/hostlibs.h"
#include "support/testsupport.h"

namespace {

// DISPIDs used below (the library's published numbers).
constexpr DISPID kLineCreate = 16, kLineName = 7, kLineLayer = 5, kLineWidth = 6, kLineHandle = 15,
                 kLinePoints = 13;
// DISPIDs are numbered per class: 16 is Text on an annotation but Create on a line, so an id is
// only meaningful with the class it is listed for.
constexpr DISPID kNoteCreate = 19, kNoteFont = 14, kNoteText = 16, kNoteTextLength = 18,
                 kNoteHandle = 17;
constexpr DISPID kMapLayers = 2, kMapCurrentLayer = 10, kMapWindowToMap = 44, kMapSetStatus = 50,
                 kMapGetStatus = 49;

// Fixture with one live map for the length of each test. Features made through their ProgID attach
// to it although no call names it, so tests that need no map, or control the map's lifetime
// themselves, use plain TEST instead.
class GisTest : public ::testing::Test {
protected:
    CDispatchDriver MapDispatch() { return CDispatchDriver(map.GetControlDispatch(), true); }

    // Uses EXPECT because ASSERT cannot return from a function with a result, so a failure is
    // recorded and the helper goes on. It checks only the HRESULT; Create also answers S_OK when
    // it fails for want of a map, with false as its result.
    CDispatchDriver NewFeature(const char* progId, DISPID create) {
        CDispatchDriver f;
        EXPECT_TRUE(f.CreateDispatch(progId));
        EXPECT_EQ(f.Invoke(create, DISPATCH_METHOD, {}, nullptr), S_OK);
        return f;
    }

    // Names a layer through its own dispatch, then hands it to the map's layer collection, whose
    // method 2 adds it and returns its index.
    int32_t AddLayer(const char* name) {
        CDispatchDriver layer;
        EXPECT_TRUE(layer.CreateDispatch("QuokkaObjects.FeatureLayer"));
        layer.Put(1, CVariant::Bstr(name));
        CDispatchDriver layers;
        MapDispatch().GetObj(kMapLayers, &layers);
        CVariant index;
        EXPECT_EQ(layers.Invoke(2, DISPATCH_METHOD, {CVariant::Obj(layer.GetDispatch())}, &index),
                  S_OK);
        return index.lVal();
    }

    // As a member it outlives the drivers local to a test body, so those let go of their objects
    // while the map still exists.
    CQuokkaMapControl map;
};

TEST_F(GisTest, CreatePutsFeaturesInTheMapWithUniqueHandles) {
    CDispatchDriver a = NewFeature("QuokkaObjects.FTLine", kLineCreate);
    CDispatchDriver b = NewFeature("QuokkaObjects.FTAnnotation", kNoteCreate);
    int32_t ha = 0, hb = 0;
    a.GetI4(kLineHandle, &ha);
    b.GetI4(kNoteHandle, &hb);
    EXPECT_NE(ha, 0);
    EXPECT_NE(hb, 0);
    EXPECT_NE(ha, hb);
    // Both features are listed in the order of their Create calls.
    ASSERT_EQ(map.ObjectCount(), 2u);
    EXPECT_EQ(map.Objects()[0]->handle, ha);
    EXPECT_EQ(map.Objects()[1]->handle, hb);

    // The map keeps the feature after the client lets go of it.
    a.ReleaseDispatch();
    ASSERT_NE(map.FindObject(ha), nullptr);
    // The call takes a handle and no map, and answers 1 when it erased something and 0 for a
    // handle that is not there.
    EXPECT_EQ(QmEraseObject(ha), 1);
    EXPECT_EQ(map.FindObject(ha), nullptr);
    EXPECT_EQ(map.ObjectCount(), 1u);
    EXPECT_EQ(QmEraseObject(ha), 0);  // already gone
}

TEST_F(GisTest, FeatureBeforeCreateIsNotInTheMap) {
    CDispatchDriver f;
    ASSERT_TRUE(f.CreateDispatch("QuokkaObjects.FTLine"));
    // Starts at -1 so that the 0 below is known to come from the call.
    int32_t h = -1;
    f.GetI4(kLineHandle, &h);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(map.ObjectCount(), 0u);
}

TEST_F(GisTest, DispatchErrorsChangeNothing) {
    // With this single layer the valid index is 0 alone, so 5 and -1 in the cases below are
    // refused by range and not because the list is empty.
    AddLayer("a");
    CDispatchDriver line = NewFeature("QuokkaObjects.FTLine", kLineCreate);
    struct Case {
        const char* what;
        DISPID id;
        WORD flags;
        std::vector<CVariant> args;
        HRESULT expected;
    };
    // The cases go from ids and flags that match no member, through values of the wrong type or
    // range, to a missing value. Text on a line uses id 16, which is Create there, a method that
    // cannot be put. The last case passes a real object, but one that is not a point list.
    const std::vector<Case> cases = {
        {"unknown id", 99, DISPATCH_PROPERTYGET, {}, DISP_E_MEMBERNOTFOUND},
        {"negative id", -1, DISPATCH_PROPERTYGET, {}, DISP_E_MEMBERNOTFOUND},
        {"first id past the members", 32, DISPATCH_PROPERTYGET, {}, DISP_E_MEMBERNOTFOUND},
        {"id between members", 3, DISPATCH_PROPERTYGET, {}, DISP_E_MEMBERNOTFOUND},
        {"property get of a method (Create)",
         kLineCreate,
         DISPATCH_PROPERTYGET,
         {},
         DISP_E_MEMBERNOTFOUND},
        {"member of another class (Text on a line)",
         kNoteText,
         DISPATCH_PROPERTYPUT,
         {CVariant::Bstr("x")},
         DISP_E_MEMBERNOTFOUND},
        {"text for a number",
         kLineWidth,
         DISPATCH_PROPERTYPUT,
         {CVariant::Bstr("1")},
         DISP_E_TYPEMISMATCH},
        {"number for a text",
         kLineName,
         DISPATCH_PROPERTYPUT,
         {CVariant::I4(1)},
         DISP_E_TYPEMISMATCH},
        {"layer out of range",
         kLineLayer,
         DISPATCH_PROPERTYPUT,
         {CVariant::I4(5)},
         DISP_E_BADINDEX},
        {"negative layer", kLineLayer, DISPATCH_PROPERTYPUT, {CVariant::I4(-1)}, DISP_E_BADINDEX},
        {"put without a value", kLineWidth, DISPATCH_PROPERTYPUT, {}, DISP_E_BADPARAMCOUNT},
        {"points from a wrong object",
         kLinePoints,
         DISPATCH_PROPERTYPUT,
         {CVariant::Obj(map.GetControlDispatch())},
         DISP_E_TYPEMISMATCH},
    };
    // The whole dump is compared, so a refused call that had already changed some dumped field
    // would show.
    const std::string before = map.DumpJson();
    for (const Case& c : cases)
        EXPECT_EQ(line.Invoke(c.id, c.flags, c.args, nullptr), c.expected) << c.what;
    EXPECT_EQ(map.DumpJson(), before);

    CDispatchDriver m = MapDispatch();
    EXPECT_EQ(m.Put(kMapCurrentLayer, CVariant::I4(3)), DISP_E_BADINDEX);
    // The status is returned through by-reference arguments, so plain I4 values are a type
    // mismatch.
    EXPECT_EQ(m.Invoke(kMapGetStatus, DISPATCH_METHOD, {CVariant::I4(0), CVariant::I4(0)}, nullptr),
              DISP_E_TYPEMISMATCH);
    CDispatchDriver layers;
    m.GetObj(kMapLayers, &layers);
    // Indexes start at 0, so 1 is the first one past the only layer.
    EXPECT_EQ(layers.Invoke(3, DISPATCH_METHOD, {CVariant::I4(1)}, nullptr), DISP_E_BADINDEX);
    EXPECT_EQ(map.DumpJson(), before);
}

TEST_F(GisTest, TextLengthIsFontWidthTimesGbkBytes) {
    CDispatchDriver note = NewFeature("QuokkaObjects.FTAnnotation", kNoteCreate);
    CDispatchDriver font;
    ASSERT_EQ(note.GetObj(kNoteFont, &font), S_OK);
    // Sets the font's width to 1.5; the changed font is then put back on the note before any
    // length is read.
    font.Put(2, CVariant::R8(1.5));
    note.Put(kNoteFont, CVariant::Obj(font.GetDispatch()));
    struct Case {
        std::string text;
        // Double-byte characters count twice: two of them are 4 bytes, 4 * 1.5 = 6.0, and two with
        // "(m)" are 4 + 3 = 7 bytes, 7 * 1.5 = 10.5.
        double length;
    } cases[] = {{"", 0.0}, {"ab", 3.0}, {Gbk(u8"工程"), 6.0}, {Gbk(u8"进度(m)"), 10.5}};
    for (const Case& c : cases) {
        note.Put(kNoteText, CVariant::Bstr(c.text));
        double length = -1;
        note.GetR8(kNoteTextLength, &length);
        EXPECT_DOUBLE_EQ(length, c.length) << Hex(c.text);
    }
}

TEST_F(GisTest, WindowToMapAndCommandStatus) {
    // Window point (10, 20) at 0.5 map units a pixel from the origin (100, 50) gives x = 100 + 10
    // * 0.5 = 105 and y = 50 - 20 * 0.5 = 40.
    map.SetView(100.0, 50.0, 0.5);
    CDispatchDriver m = MapDispatch();
    double x = 0, y = 0;
    ASSERT_EQ(
        m.Invoke(kMapWindowToMap, DISPATCH_METHOD,
                 {CVariant::R8(10), CVariant::R8(20), CVariant::RefR8(&x), CVariant::RefR8(&y)},
                 nullptr),
        S_OK);
    EXPECT_DOUBLE_EQ(x, 105.0);
    EXPECT_DOUBLE_EQ(y, 40.0);  // window y grows downward, map y upward

    m.Invoke(kMapSetStatus, DISPATCH_METHOD, {CVariant::I4(12), CVariant::I4(3)}, nullptr);
    int32_t status = 0, step = 0;
    m.Invoke(kMapGetStatus, DISPATCH_METHOD, {CVariant::RefI4(&status), CVariant::RefI4(&step)},
             nullptr);
    EXPECT_EQ(status, 12);
    EXPECT_EQ(step, 3);
}

TEST_F(GisTest, DumpHasTheSchemaAndExactNumbers) {
    map.SetMapScale(1.0 / 3.0);
    AddLayer("表格");
    CDispatchDriver line = NewFeature("QuokkaObjects.FTLine", kLineCreate);
    // The sum is 0.30000000000000004 as a double. The exact comparison after parsing fails if the
    // dump writes too few digits, such as 0.3.
    line.Put(kLineWidth, CVariant::R8(0.1 + 0.2));
    CDispatchDriver note = NewFeature("QuokkaObjects.FTAnnotation", kNoteCreate);
    note.Put(kNoteText, CVariant::Bstr(Gbk(u8"序号")));

    // Parsing throws on malformed JSON or invalid UTF-8, which also fails the test.
    const auto doc = nlohmann::json::parse(map.DumpJson());
    EXPECT_EQ(doc["map"]["scale"].get<double>(), 1.0 / 3.0);
    for (const char* key : {"current_layer", "modified", "action", "command_status", "prompt"})
        EXPECT_TRUE(doc["map"].contains(key)) << key;
    EXPECT_EQ(doc["layers"][0]["name"], Utf8(u8"表格"));
    EXPECT_EQ(doc["layers"][0]["line_style"], nlohmann::json::array({0, 0, 0}));

    const auto& l = doc["objects"][0];
    EXPECT_EQ(l["class"], "FTLine");
    EXPECT_EQ(l["line_width"].get<double>(), 0.1 + 0.2);
    // A key that does not apply to the class is written as null, not left out. A line without
    // points still has an array, while an annotation's points are null.
    EXPECT_TRUE(l["text"].is_null());
    EXPECT_TRUE(l["font"].is_null());
    EXPECT_TRUE(l["position"].is_null());
    EXPECT_TRUE(l["points"].is_array());
    const auto& t = doc["objects"][1];
    EXPECT_EQ(t["class"], "FTAnnotation");
    EXPECT_EQ(t["text"], Utf8(u8"序号"));
    EXPECT_TRUE(t["line_width"].is_null());
    EXPECT_TRUE(t["line_style"].is_null());
    EXPECT_TRUE(t["points"].is_null());
    EXPECT_EQ(t["font"]["face_name"], "Arial");
    // contains() is true for null values too, so this checks that an object carries the full set
    // of keys whatever its class.
    for (const char* key :
         {"handle", "class", "name", "layer", "committed", "color", "color2", "flags", "line_width",
          "line_style", "points", "text", "position", "font"})
        EXPECT_TRUE(t.contains(key)) << key;
}

TEST(GisNoMap, CreateWithoutAMapFails) {
    CDispatchDriver f;
    ASSERT_TRUE(f.CreateDispatch("QuokkaObjects.FTLine"));
    CVariant r;
    // The call itself succeeds; the failure is only in the boolean result, so a caller has to look
    // at both.
    ASSERT_EQ(f.Invoke(kLineCreate, DISPATCH_METHOD, {}, &r), S_OK);
    EXPECT_FALSE(r.boolVal());
}

TEST(GisLifetime, EveryObjectIsFreedWithTheMap) {
    // Compared with the count at the start, not with zero, so objects alive before the test do not
    // matter.
    const int64_t before = LiveObjectCount();
    {
        CQuokkaMapControl map;
        // Declared after the map and so released before it, which leaves the map's own reference
        // to be dropped by the map's destruction.
        CDispatchDriver f;
        f.CreateDispatch("QuokkaObjects.FTFoldLine");
        f.Invoke(kLineCreate, DISPATCH_METHOD, {}, nullptr);
    }
    EXPECT_EQ(LiveObjectCount(), before);
}

// A sub-object kept after its map control has gone: every call answers E_FAIL and reads
// nothing (under AddressSanitizer a read of the freed map is reported), and it is freed
// with the last reference.
struct SubObjectCall {
    const char* name;
    DISPID part;  // the map's property that hands the sub-object out
    DISPID id;
    WORD flags;
    bool withArg;  // one I4 argument
};

TEST(GisLifetime, SubObjectsKeptAfterTheMapAnswerEFail) {
    constexpr DISPID kMapCapture = 12, kMapGate = 25;
    const SubObjectCall calls[] = {
        {"CanLaunch", kMapGate, 5, DISPATCH_METHOD, false},
        {"IsStatusBlocked", kMapGate, 4, DISPATCH_METHOD, true},
        {"PrepareLaunch", kMapGate, 3, DISPATCH_METHOD, false},
        {"capture Valid", kMapCapture, 2, DISPATCH_PROPERTYGET, false},
        {"capture Point", kMapCapture, 1, DISPATCH_PROPERTYGET, false},
        {"layers Item", kMapLayers, 3, DISPATCH_METHOD, true},
    };
    const int64_t before = LiveObjectCount();
    for (const SubObjectCall& c : calls) {
        SCOPED_TRACE(c.name);
        // Declared outside the inner block so that it outlives the map made there.
        CDispatchDriver part;
        std::vector<CVariant> args;
        if (c.withArg) args.push_back(CVariant::I4(0));
        {
            auto map = std::make_unique<CQuokkaMapControl>();
            // The gate, the capture and, further down, a layer at index 0 are set up so that each
            // call first succeeds on the live map. The later E_FAIL can then only come from the
            // map having gone.
            map->SetGate(true, {0});
            map->SetCapture(true, QoPoint3D{});
            // Released at the end of the block before the map is destroyed, as locals go in
            // reverse order.
            CDispatchDriver dispatch(map->GetControlDispatch(), true);
            ASSERT_EQ(dispatch.GetObj(c.part, &part), S_OK);
            if (c.part == kMapLayers) {
                CDispatchDriver layer;
                ASSERT_TRUE(layer.CreateDispatch("QuokkaObjects.FeatureLayer"));
                ASSERT_EQ(
                    part.Invoke(2, DISPATCH_METHOD, {CVariant::Obj(layer.GetDispatch())}, nullptr),
                    S_OK);
            }
            CVariant live;
            ASSERT_EQ(part.Invoke(c.id, c.flags, CArgs(args), &live), S_OK);
        }
        CVariant after;
        EXPECT_EQ(part.Invoke(c.id, c.flags, CArgs(args), &after), E_FAIL);
        // The result must stay untouched, not merely come with an error code.
        EXPECT_EQ(after.vt(), VT_EMPTY);
    }
    // Each sub-object was released at the end of its loop pass, so one that leaked, or kept
    // something else alive, would show here.
    EXPECT_EQ(LiveObjectCount(), before);
}

}  // namespace
