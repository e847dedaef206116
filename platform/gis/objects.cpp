// GIS stand-in: value objects, layers and features.
#include "gis/objects.h"

#include <array>
#include <iterator>

namespace qostub {
using namespace dispid;

namespace {

// Property helpers: a get fills *pResult, a put takes exactly one argument.
template <typename T>
HRESULT PutI4(CArgs args, T* field) {
    // The argument lands in a local first and reaches the field only after the count and the
    // conversion have both succeeded, so a failed put leaves the property as it was.
    int32_t v = 0;
    HRESULT hr = ExpectArgs(args, 1);
    if (SUCCEEDED(hr)) hr = ArgI4(args, 0, &v);
    if (SUCCEEDED(hr)) *field = v;
    return hr;
}

HRESULT PutR8(CArgs args, double* field) {
    double v = 0;
    HRESULT hr = ExpectArgs(args, 1);
    if (SUCCEEDED(hr)) hr = ArgR8(args, 0, &v);
    if (SUCCEEDED(hr)) *field = v;
    return hr;
}

// The text goes straight into the field, which keeps its storage when it has room.
HRESULT PutBstr(CArgs args, std::string* field) {
    HRESULT hr = ExpectArgs(args, 1);
    // The count is checked first because args[0] may be read only when there is one argument. The
    // type must be exactly VT_BSTR: a number is refused, not turned into text.
    if (SUCCEEDED(hr) && args[0].vt() != VT_BSTR) hr = DISP_E_TYPEMISMATCH;
    if (SUCCEEDED(hr)) *field = args[0].bstrVal();
    return hr;
}

// Reads or writes an I4, R8 or BSTR property by the call's flags.
HRESULT PropI4(WORD flags, CArgs args, CVariant* pResult, int32_t* f) {
    // The flags are compared for equality, not tested as bits, so a combined DISPATCH_METHOD |
    // DISPATCH_PROPERTYGET (3) ends in DISP_E_MEMBERNOTFOUND. A get writes through pResult
    // unchecked, so it needs a valid pointer; a put leaves it alone.
    if (flags == DISPATCH_PROPERTYGET) {
        *pResult = CVariant::I4(*f);
        return S_OK;
    }
    if (flags == DISPATCH_PROPERTYPUT) return PutI4(args, f);
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT PropR8(WORD flags, CArgs args, CVariant* pResult, double* f) {
    if (flags == DISPATCH_PROPERTYGET) {
        *pResult = CVariant::R8(*f);
        return S_OK;
    }
    if (flags == DISPATCH_PROPERTYPUT) return PutR8(args, f);
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT PropBstr(WORD flags, CArgs args, CVariant* pResult, std::string* f) {
    if (flags == DISPATCH_PROPERTYGET) {
        *pResult = CVariant::Bstr(*f);
        return S_OK;
    }
    if (flags == DISPATCH_PROPERTYPUT) return PutBstr(args, f);
    return DISP_E_MEMBERNOTFOUND;
}

// A BSTR property kept shared: a put looks its text up in the pool without a copy.
HRESULT PropBstr(WORD flags, CArgs args, CVariant* pResult, QoShared<std::string>* f) {
    if (flags == DISPATCH_PROPERTYGET) {
        *pResult = CVariant::Bstr(f->get());
        return S_OK;
    }
    // The put is written out here because PutBstr needs a plain std::string to write to. It keeps
    // the same order: flags, count, type, then the assignment.
    if (flags != DISPATCH_PROPERTYPUT) return DISP_E_MEMBERNOTFOUND;
    HRESULT hr = ExpectArgs(args, 1);
    if (SUCCEEDED(hr) && args[0].vt() != VT_BSTR) hr = DISP_E_TYPEMISMATCH;
    if (SUCCEEDED(hr)) *f = args[0].bstrVal();
    return hr;
}

// An object-valued property that is read as a copy and written back from a copy.
template <typename Obj, typename Field, typename Data>
HRESULT PropValueObject(WORD flags, CArgs args, CVariant* pResult, Field* field,
                        Data Obj::*member) {
    // The client gets a new object built from the value, so later changes to it do not touch the
    // feature. Setting Height to 2 on a font just read leaves the feature's font at 1 until that
    // object is put back through this function.
    if (flags == DISPATCH_PROPERTYGET) {
        *pResult = CVariant::TakeObj(new Obj(static_cast<const Data&>(*field)));
        return S_OK;
    }
    if (flags != DISPATCH_PROPERTYPUT) return DISP_E_MEMBERNOTFOUND;
    IDispatch* pArg = nullptr;
    HRESULT hr = ExpectArgs(args, 1);
    if (SUCCEEDED(hr)) hr = ArgObj(args, 0, &pArg);
    if (FAILED(hr)) return hr;
    // QoCast gives null both for a null pointer and for an object of another class, so either one
    // ends as a type mismatch with the field unchanged. The member pointer then says which part of
    // the object holds the value, such as CQoFont::data.
    Obj* p = QoCast<Obj>(pArg);
    if (!p) return DISP_E_TYPEMISMATCH;
    *field = p->*member;
    return S_OK;
}

// Gives the flag check as an HRESULT so that it can head a chain of SUCCEEDED steps like the
// argument checks do.
HRESULT Method(WORD flags) { return flags == DISPATCH_METHOD ? S_OK : DISP_E_MEMBERNOTFOUND; }

}  // namespace

// ---- line style and font -------------------------------------------------------------------

HRESULT CQoLineStyle::DoInvoke(DISPID id, WORD flags, CArgs args, CVariant* pResult) {
    // Each property is stored by itself: putting a key does not recompute the extents, so a client
    // that changes the keys has to put matching extents too.
    switch (id) {
        case kKey1:
            return PropI4(flags, args, pResult, &data.key1);
        case kKey2:
            return PropI4(flags, args, pResult, &data.key2);
        case kKey3:
            return PropI4(flags, args, pResult, &data.key3);
        case kExtentX:
            return PropR8(flags, args, pResult, &data.extentX);
        case kExtentY:
            return PropR8(flags, args, pResult, &data.extentY);
        default:
            return DISP_E_MEMBERNOTFOUND;
    }
}

HRESULT CQoFont::DoInvoke(DISPID id, WORD flags, CArgs args, CVariant* pResult) {
    // The ids have gaps, so 3, for example, is not found although 2 and 4 are. A put changes this
    // object's own copy of the font, and a feature sees it when the object is put to its Font.
    switch (id) {
        case kFontHeight:
            return PropR8(flags, args, pResult, &data.height);
        case kFontWidth:
            return PropR8(flags, args, pResult, &data.width);
        case kFontAngle:
            return PropR8(flags, args, pResult, &data.angle);
        case kFaceName:
            return PropBstr(flags, args, pResult, &data.faceName);
        case kLatinFaceName:
            return PropBstr(flags, args, pResult, &data.latinFaceName);
        default:
            return DISP_E_MEMBERNOTFOUND;
    }
}

// ---- layer ---------------------------------------------------------------------------------

HRESULT CQoLayer::DoInvoke(DISPID id, WORD flags, CArgs args, CVariant* pResult) {
    switch (id) {
        case kLayerName:
            return PropBstr(flags, args, pResult, &data.name);
        case kLayerColor:
            return PropI4(flags, args, pResult, &data.color);
        case kLayerLineWidth:
            return PropR8(flags, args, pResult, &data.lineWidth);
        // Returns the three keys through by-reference arguments, in the order key1, key2, key3,
        // and leaves pResult untouched. All three pointers are obtained before the first write, so
        // a bad third argument does not leave the caller with two keys filled in.
        case kLayerGetLineStyle: {
            int32_t *k1 = nullptr, *k2 = nullptr, *k3 = nullptr;
            HRESULT hr = Method(flags);
            if (SUCCEEDED(hr)) hr = ExpectArgs(args, 3);
            if (SUCCEEDED(hr)) hr = ArgRefI4(args, 0, &k1);
            if (SUCCEEDED(hr)) hr = ArgRefI4(args, 1, &k2);
            if (SUCCEEDED(hr)) hr = ArgRefI4(args, 2, &k3);
            if (FAILED(hr)) return hr;
            *k1 = data.key1;
            *k2 = data.key2;
            *k3 = data.key3;
            return S_OK;
        }
        default:
            return DISP_E_MEMBERNOTFOUND;
    }
}

// ---- features ------------------------------------------------------------------------------

namespace {

// Names a behaviour apart from its number, since the same member has different DISPIDs in
// different classes: Handle is 15 on a line and 17 on an annotation.
enum class Member {
    Create,
    Name,
    PrepareA,
    PrepareB,
    Prepare,
    Color,
    Color2,
    Layer,
    LineWidth,
    Flags,
    LineStyle,
    Points,
    Position,
    Font,
    Text,
    TextLength,
    Handle,
    None
};

struct MemberId {
    DISPID id;
    Member member;
};

// DISPIDs per class; a member a class lacks is not listed.
constexpr MemberId kLineMembers[] = {
    {16, Member::Create}, {7, Member::Name},       {19, Member::PrepareA}, {21, Member::PrepareB},
    {1, Member::Color},   {2, Member::Color2},     {5, Member::Layer},     {6, Member::LineWidth},
    {9, Member::Flags},   {10, Member::LineStyle}, {13, Member::Points},   {15, Member::Handle}};
// Color2 and Points are not listed, so ids 2 and 13 are not found on a fold line, though a line
// has both.
constexpr MemberId kFoldLineMembers[] = {
    {16, Member::Create},    {9, Member::Name},   {19, Member::PrepareA}, {21, Member::PrepareB},
    {1, Member::Color},      {6, Member::Layer},  {8, Member::LineWidth}, {11, Member::Flags},
    {12, Member::LineStyle}, {15, Member::Handle}};
// The numbers must not be carried over from the line table: 2 is Position here but Color2 there,
// and 16 is Text here but Create there.
constexpr MemberId kAnnotationMembers[] = {
    {19, Member::Create}, {7, Member::Name},  {22, Member::Prepare},    {1, Member::Color},
    {5, Member::Color2},  {6, Member::Layer}, {9, Member::Flags},       {2, Member::Position},
    {14, Member::Font},   {16, Member::Text}, {18, Member::TextLength}, {17, Member::Handle}};

// One function per member. A call goes straight to its member's function, so that each
// call runs only the code of its own member (every DISPID of the library is below 32).
using MemberFn = HRESULT (*)(CQoFeature& f, WORD flags, CArgs args, CVariant* pResult);

// Success of the call and success of the creation are separate: with no active map the HRESULT is
// still S_OK and the result is FALSE. A feature already in a map is not added again, so a repeated
// Create just answers TRUE.
HRESULT CreateMember(CQoFeature& f, WORD flags, CArgs, CVariant* pResult) {
    HRESULT hr = Method(flags);
    if (FAILED(hr)) return hr;
    QoMapState* pActive = QoActiveMap();
    if (!f.pMap && pActive) pActive->AddFeature(&f);
    *pResult = CVariant::Bool(f.pMap != nullptr);
    return S_OK;
}

// The prepare calls check the flags and nothing else: arguments are ignored, the feature is
// unchanged and pResult is not written.
HRESULT MethodMember(CQoFeature&, WORD flags, CArgs, CVariant*) { return Method(flags); }

// The field's type picks the PropBstr overload: name is a QoShared and takes the pooled one, while
// text in TextMember is a plain std::string.
HRESULT NameMember(CQoFeature& f, WORD flags, CArgs args, CVariant* pResult) {
    return PropBstr(flags, args, pResult, &f.data.name);
}

// The field is a template argument, not a runtime one, so each instance is an ordinary function
// whose address fits MemberFn.
template <int32_t QoFeatureData::*Field>
HRESULT I4Member(CQoFeature& f, WORD flags, CArgs args, CVariant* pResult) {
    return PropI4(flags, args, pResult, &(f.data.*Field));
}

HRESULT LayerMember(CQoFeature& f, WORD flags, CArgs args, CVariant* pResult) {
    if (flags == DISPATCH_PROPERTYPUT) {
        int32_t v = 0;
        HRESULT hr = ExpectArgs(args, 1);
        if (SUCCEEDED(hr)) hr = ArgI4(args, 0, &v);
        // The index can be checked only against a map's layers, so a feature outside a map takes
        // any number. In a map with three layers 0 to 2 pass, and 3 or -1 gives DISP_E_BADINDEX
        // with the old layer kept.
        if (SUCCEEDED(hr) && f.pMap && !f.pMap->LayerInRange(v)) hr = DISP_E_BADINDEX;
        if (SUCCEEDED(hr)) f.data.layer = v;
        return hr;
    }
    // Puts have returned above, so this serves the get and rejects other flags.
    return PropI4(flags, args, pResult, &f.data.layer);
}

HRESULT LineWidthMember(CQoFeature& f, WORD flags, CArgs args, CVariant* pResult) {
    return PropR8(flags, args, pResult, &f.data.lineWidth);
}

HRESULT LineStyleMember(CQoFeature& f, WORD flags, CArgs args, CVariant* pResult) {
    return PropValueObject(flags, args, pResult, &f.data.lineStyle, &CQoLineStyle::data);
}

// A put replaces the whole list and does not check its length. For a line, two points fit the
// storage reserved in the constructor.
HRESULT PointsMember(CQoFeature& f, WORD flags, CArgs args, CVariant* pResult) {
    return PropValueObject(flags, args, pResult, &f.data.points, &CQoPoints::points);
}

HRESULT PositionMember(CQoFeature& f, WORD flags, CArgs args, CVariant* pResult) {
    return PropValueObject(flags, args, pResult, &f.data.position, &CQoPoint::pt);
}

HRESULT FontMember(CQoFeature& f, WORD flags, CArgs args, CVariant* pResult) {
    return PropValueObject(flags, args, pResult, &f.data.font, &CQoFont::data);
}

HRESULT TextMember(CQoFeature& f, WORD flags, CArgs args, CVariant* pResult) {
    return PropBstr(flags, args, pResult, &f.data.text);
}

// Worked out on each get from the current font and text, so it needs no update when either
// changes. size() counts bytes: with width 0.5, two double-byte characters are 4 bytes and give
// 2.0.
HRESULT TextLengthMember(CQoFeature& f, WORD flags, CArgs, CVariant* pResult) {
    if (flags != DISPATCH_PROPERTYGET) return DISP_E_MEMBERNOTFOUND;
    *pResult = CVariant::R8(f.data.font->width * static_cast<double>(f.data.text.size()));
    return S_OK;
}

// Read-only, and 0 for as long as no handle has been given.
HRESULT HandleMember(CQoFeature& f, WORD flags, CArgs, CVariant* pResult) {
    if (flags != DISPATCH_PROPERTYGET) return DISP_E_MEMBERNOTFOUND;
    *pResult = CVariant::I4(f.data.handle);
    return S_OK;
}

// Fills the unused table slots, so that DoInvoke can call through a slot without a null test.
HRESULT NoMember(CQoFeature&, WORD, CArgs, CVariant*) { return DISP_E_MEMBERNOTFOUND; }

// Being constexpr, it lets the tables be built at compile time. A new Member without a case here
// falls through to NoMember and is reported as not found.
constexpr MemberFn FunctionOf(Member member) {
    switch (member) {
        case Member::Create:
            return CreateMember;
        case Member::PrepareA:
        case Member::PrepareB:
        case Member::Prepare:
            return MethodMember;
        case Member::Name:
            return NameMember;
        case Member::Color:
            return I4Member<&QoFeatureData::color>;
        case Member::Color2:
            return I4Member<&QoFeatureData::color2>;
        case Member::Layer:
            return LayerMember;
        case Member::LineWidth:
            return LineWidthMember;
        case Member::Flags:
            return I4Member<&QoFeatureData::flags>;
        case Member::LineStyle:
            return LineStyleMember;
        case Member::Points:
            return PointsMember;
        case Member::Position:
            return PositionMember;
        case Member::Font:
            return FontMember;
        case Member::Text:
            return TextMember;
        case Member::TextLength:
            return TextLengthMember;
        case Member::Handle:
            return HandleMember;
        case Member::None:
            break;
    }
    return NoMember;
}

// Both the table size and the bound that DoInvoke checks, so a larger DISPID needs this raised
// first.
constexpr DISPID kMaxId = 32;
using MemberTable = std::array<MemberFn, kMaxId>;

template <size_t N>
constexpr MemberTable MakeTable(const MemberId (&members)[N]) {
    MemberTable t{};
    t.fill(NoMember);
    // For a line, slot 15 becomes HandleMember and slot 3 stays NoMember. An id of 32 or more
    // would stop the constant evaluation and so the build, but a duplicate id silently keeps its
    // last entry.
    for (const MemberId& m : members) t[static_cast<size_t>(m.id)] = FunctionOf(m.member);
    return t;
}

// Indexed by QoFeatureClass.
constexpr MemberTable kMemberTables[] = {MakeTable(kLineMembers), MakeTable(kFoldLineMembers),
                                         MakeTable(kAnnotationMembers)};
// DoInvoke uses the class value as the table index, so reordering the enum would send calls to
// another class's members. A further class needs its own table in the same position.
static_assert(static_cast<size_t>(QoFeatureClass::Line) == 0 &&
              static_cast<size_t>(QoFeatureClass::FoldLine) == 1 &&
              static_cast<size_t>(QoFeatureClass::Annotation) == 2);

// A static inside a function is built on first use, so maps can be pushed even during static
// initialisation. The list does not own its maps.
std::vector<QoMapState*>& ActiveMaps() {
    static std::vector<QoMapState*> maps;
    return maps;
}

}  // namespace

QoMapState* QoActiveMap() { return ActiveMaps().empty() ? nullptr : ActiveMaps().back(); }
void QoPushActiveMap(QoMapState* p) { ActiveMaps().push_back(p); }
// Removes the map wherever it stands, so maps may close in any order: after pushing A, B and C,
// removing B leaves C active, and removing C then makes A active. A map must be removed before it
// is destroyed, or QoActiveMap could return a dangling pointer.
void QoRemoveActiveMap(QoMapState* p) { std::erase(ActiveMaps(), p); }

// The class is set here because it selects the member table for each later call. The feature
// belongs to no map until Create runs.
CQoFeature::CQoFeature(QoFeatureClass cls) {
    data.cls = cls;
    // A line's two points get their storage now, beside the feature, so that moving a
    // chart walks memory in order.
    if (cls == QoFeatureClass::Line) data.points.reserve(2);
}

const char* QoClassName(QoFeatureClass cls) {
    switch (cls) {
        case QoFeatureClass::Line:
            return "FTLine";
        case QoFeatureClass::FoldLine:
            return "FTFoldLine";
        case QoFeatureClass::Annotation:
            return "FTAnnotation";
    }
    // Reached only by a value outside the enum, since each enumerator returns above.
    return "Feature";
}

const char* CQoFeature::ClassName() const { return QoClassName(data.cls); }

HRESULT CQoFeature::DoInvoke(DISPID id, WORD flags, CArgs args, CVariant* pResult) {
    // The unsigned cast covers both ends with one comparison: -1 becomes 4294967295 and is refused
    // like 32, so the table is never indexed out of range.
    if (static_cast<uint32_t>(id) >= static_cast<uint32_t>(kMaxId)) return DISP_E_MEMBERNOTFOUND;
    // The class picks the table and the id the slot; the function found there then checks the
    // flags and arguments itself.
    return kMemberTables[static_cast<size_t>(data.cls)][static_cast<size_t>(id)](*this, flags, args,
                                                                                 pResult);
}

}  // namespace qostub
