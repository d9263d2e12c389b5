/*
 * Checks the packed paragraph attribute record: access to fields by number, byte layout, the
 * ready-made records, and the operations that combine two records. A field can be unset, which is
 * stored as a marker of the field's own width but read back as one common value. The merge and
 * removal tests build their inputs and expected results by writing field and value pairs over a
 * base record, then compare whole records or each field in turn.
 */
#include "document/TParAttrs.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Short name to keep the tables readable. Reads return this value for an unset field whether it is
// one, two or four bytes wide.
constexpr int32_t U = kUnsetParAttr;

TParAttrs Default()
{
    TParAttrs a;
    SetDefaultParAttrs(a);
    return a;
}

TEST(TParAttrs, FieldAccessByNumberSignExtendsAndTruncates)
{
    struct Case
    {
        int field;
        int32_t stored;
        int32_t read;
    };
    // Values are cut to the field width and sign-extended on reading. In a byte field 0x1FF leaves
    // 0xFF, read as -1, and in a 16-bit field 40000 comes back as 40000 - 65536 = -25536. A cut
    // value can hit the marker by chance: 0x80 in a byte field and 0x18000, cut to 0x8000, in a
    // 16-bit one both read as unset.
    const Case cases[] = {
        {pfAlignment, 3, 3},
        {pfAlignment, U, U},
        {pfAlignment, 0x80, U}, // truncated to the byte marker
        {pfAlignment, 0x1FF, -1},
        {pfFirstIndent, -360, -360},
        {pfFirstIndent, 0x18000, U},
        {pfFirstIndent, 0x12345, 0x2345},
        {pfSpaceBefore, -20, -20},
        {pfList, 0x7FFFFFFF, 0x7FFFFFFF},
        {pfList, U, U},
        {pfShading, static_cast<int32_t>(0xFF000000u), static_cast<int32_t>(0xFF000000u)},
        {pfBorderSet, 40000, 40000 - 65536},
        {pfListLevel, 8, 8},
    };
    for (const Case &c : cases) {
        TParAttrs a = Default();
        SetParAttr(a, c.field, c.stored);
        EXPECT_EQ(GetParAttr(a, c.field), c.read) << "field " << c.field << " " << c.stored;
        EXPECT_EQ(IsParAttrUnset(a, c.field), c.read == U);
    }
}

TEST(TParAttrs, FieldNumbersOutsideTheRecordAreIgnored)
{
    TParAttrs a = Default();
    for (int n : {-1, 24, 255}) {
        SetParAttr(a, n, 7);
        // The source has every field unset, so a copy that wrongly landed in the record would
        // break the comparison with the defaults below.
        CopyParAttr(a, n, AllUnsetParAttrs());
        EXPECT_EQ(GetParAttr(a, n), U);
        EXPECT_TRUE(IsParAttrUnset(a, n));
    }
    EXPECT_TRUE(ParAttrsEqual(a, Default()));
}

TEST(TParAttrs, LayoutIsPackedInFieldOrder)
{
    TParAttrs a;
    std::memset(&a, 0, sizeof a);
    SetParAttr(a, pfTabTable, 0x0102);
    SetParAttr(a, pfList, 0x03040506);
    SetParAttr(a, pfListLevel, 7);
    const auto *bytes = reinterpret_cast<const uint8_t *>(&a);
    // The low byte comes first, and the 16-bit field starts at the odd offset 25 with the 32-bit
    // one right behind it at 27, so there is no padding for alignment.
    EXPECT_EQ(bytes[25], 0x02);
    EXPECT_EQ(bytes[26], 0x01);
    EXPECT_EQ(bytes[27], 0x06);
    EXPECT_EQ(bytes[30], 0x03);
    EXPECT_EQ(bytes[31], 7);
    int end = 0;
    for (int n = 0; n < kParAttrsFieldCount; ++n) {
        // Each field must start where the widths of the earlier ones end. The sum after the last
        // field is the record size, 40 bytes.
        EXPECT_EQ(ParAttrOffset(n), end) << n;
        end += ParAttrWidth(n);
    }
    EXPECT_EQ(end, 40);
}

TEST(TParAttrs, ProgramRecords)
{
    const TParAttrs &d = DefaultParAttrs();
    for (int n = 0; n < kParAttrsFieldCount; ++n) {
        int32_t expected = 0;
        if (n == pfLineSpacing)
            expected = 240;
        else if (n == pfLineMultiple)
            expected = 1;
        else if (n == pfOutlineLevel)
            expected = 9;
        else if (n == pfShading)
            expected = static_cast<int32_t>(0xFF000000u);
        EXPECT_EQ(GetParAttr(d, n), expected) << n;
        EXPECT_TRUE(IsParAttrUnset(AllUnsetParAttrs(), n));
    }
    TParAttrs cell = d;
    cell.InTable = 1;
    EXPECT_TRUE(ParAttrsEqual(cell, TableCellParAttrs()));

    TParAttrs a;
    ClearParAttrs(a);
    EXPECT_TRUE(IsParAttrsEmpty(a));

    // Unlike the defaults, this baseline leaves first, left and right indent and alignment unset
    // and has shading 0 instead of 0xFF000000.
    const TParAttrs &w = WriterBaselineWidowParAttrs();
    for (int n : {pfFirstIndent, pfLeftIndent, pfRightIndent, pfAlignment})
        EXPECT_TRUE(IsParAttrUnset(w, n)) << n;
    EXPECT_EQ(w.LineSpacing, 240);
    EXPECT_EQ(w.LineMultiple, 1);
    EXPECT_EQ(w.OutlineLevel, 9);
    EXPECT_EQ(w.WidowControl, 1);
    EXPECT_EQ(w.Shading, 0);
    // The two baselines may differ in widow control only.
    TParAttrs rtf = w;
    rtf.WidowControl = 0;
    EXPECT_TRUE(ParAttrsEqual(rtf, WriterBaselineParAttrs()));
}

// Builds a record from (field, value) pairs over a base.
TParAttrs With(const TParAttrs &base, std::initializer_list<std::pair<int, int32_t>> fields)
{
    // Works on a copy, and later pairs win over earlier ones and over the base, so calls can be
    // nested to layer values.
    TParAttrs a = base;
    for (auto [n, v] : fields)
        SetParAttr(a, n, v);
    return a;
}

TEST(TParAttrs, MergeRulesFieldByField)
{
    using Merge = void (*)(TParAttrs &, const TParAttrs &);
    const TParAttrs unset = AllUnsetParAttrs();
    const TParAttrs def = DefaultParAttrs();
    struct Case
    {
        const char *name;
        Merge merge;
        TParAttrs dest, other, expected;
    };
    // Fill writes only where the destination is unset, so 720 and 4 survive. Overlay takes each
    // field that is set in the other record, zero included. Marking turns a field unset when the
    // two differ, as with 0 against 120, while a field unset in both stays unset.
    const Case cases[] = {
        {"fill", FillUnsetParFields, With(unset, {{pfLeftIndent, 720}, {pfList, 4}}), def,
         With(def, {{pfLeftIndent, 720}, {pfList, 4}})},
        {"overlay", OverlayParFields, def,
         With(unset, {{pfAlignment, 2}, {pfShading, 0xFF}, {pfSpaceAfter, 0}}),
         With(def, {{pfAlignment, 2}, {pfShading, 0xFF}})},
        {"mark differing", MarkDifferingParFields, def, With(def, {{pfSpaceAfter, 120}}),
         With(def, {{pfSpaceAfter, U}})},
        {"mark differing keeps equal unset", MarkDifferingParFields, With(def, {{pfStyle, U}}),
         With(def, {{pfStyle, U}, {pfListLevel, 3}}), With(def, {{pfStyle, U}, {pfListLevel, U}})},
    };
    for (const Case &c : cases) {
        TParAttrs dest = c.dest;
        c.merge(dest, c.other);
        EXPECT_TRUE(ParAttrsEqual(dest, c.expected)) << c.name;
    }
}

TEST(TParAttrs, RemoveEqualComparesIndentsAndSpacingAsPairs)
{
    const TParAttrs def = DefaultParAttrs();
    struct Case
    {
        const char *name;
        TParAttrs record, reference, expected;
    };
    const TParAttrs restUnset =
        With(AllUnsetParAttrs(),
             {{pfFirstIndent, 0}, {pfLeftIndent, 0}, {pfLineSpacing, 240}, {pfLineMultiple, 1}});
    // Expected result of a removal: everything unset except the listed fields, which are the ones
    // that must survive.
    auto keep = [&](std::initializer_list<std::pair<int, int32_t>> fields) {
        return With(
            With(restUnset,
                 {{pfFirstIndent, U}, {pfLeftIndent, U}, {pfLineSpacing, U}, {pfLineMultiple, U}}),
            fields);
    };
    // Equal fields become unset, but paired fields depend on each other. A first indent of -360
    // against 0 keeps the left indent too, although both are 0, and a differing line multiple
    // keeps the equal spacing of 240. With different left indents, a shared first indent is
    // dropped when it is 0 but kept when it is 200.
    const Case cases[] = {
        {"all equal", def, def, keep({})},
        {"zero first indents, different left indents", With(def, {{pfLeftIndent, 360}}), def,
         keep({{pfLeftIndent, 360}})},
        {"different first indents keep both", With(def, {{pfFirstIndent, -360}}), def,
         keep({{pfFirstIndent, -360}, {pfLeftIndent, 0}})},
        {"same first, different left, non-zero",
         With(def, {{pfFirstIndent, 200}, {pfLeftIndent, 360}}), With(def, {{pfFirstIndent, 200}}),
         keep({{pfFirstIndent, 200}, {pfLeftIndent, 360}})},
        {"spacing equal, multiple differs", With(def, {{pfLineMultiple, 0}}), def,
         keep({{pfLineSpacing, 240}, {pfLineMultiple, 0}})},
        {"other fields one by one", With(def, {{pfAlignment, 1}, {pfBorderSet, 3}}), def,
         keep({{pfAlignment, 1}, {pfBorderSet, 3}})},
    };
    for (const Case &c : cases) {
        TParAttrs a = c.record;
        RemoveEqualParFields(a, c.reference);
        // Compares by field instead of by whole record, so that a failure names the field.
        for (int n = 0; n < kParAttrsFieldCount; ++n)
            EXPECT_EQ(GetParAttr(a, n), GetParAttr(c.expected, n)) << c.name << " field " << n;
    }
}

} // namespace
