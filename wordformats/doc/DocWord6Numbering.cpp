/*
 * Turns a paragraph's numbering operand into a new list with one level filled in, and points the
 * paragraph at it. Fixed fields come first, then the label's texts from byte 20 on. Each list made
 * is also entered in state.lists, whose size caps how many are created.
 */
#include "document/TAutoList.h"
#include "platform/LittleEndianView.h"
#include "wordformats/doc/DocBorderLines.h"
#include "wordformats/doc/DocLists.h"

#include <algorithm>

namespace {

constexpr size_t kTextOffset = 20;
constexpr uint8_t kLastAlignment = 2;
constexpr uint32_t kLastIco = 16;

void SetFlag(TCharAttrs &attrs, int attr, uint8_t byte, int setBit, uint8_t valueByte, int valueBit)
{
    // Without the set bit the attribute keeps its value. For bold, b3 = 0x10 with b4 = 0x08 turns
    // it on, and b3 = 0x10 with b4 = 0 turns it off.
    if (byte >> setBit & 1)
        attrs[attr] = valueByte >> valueBit & 1;
}

void ReadLabelFormat(const DocReadState &state, const platform::LittleEndianView &v, TCharAttrs &a)
{
    const uint8_t b3 = v.U8(3);
    const uint8_t b4 = v.U8(4);
    SetFlag(a, caBold, b3, 4, b4, 3);
    SetFlag(a, caItalic, b3, 5, b4, 4);
    SetFlag(a, caSmallCaps, b3, 6, b4, 5);
    SetFlag(a, caAllCaps, b3, 7, b4, 6);
    SetFlag(a, caStrike, b4, 0, b4, 7);
    if (b4 >> 1 & 1)
        a[caUnderline] = v.U8(5) & 7;
    // The byte holds the underline in its low 3 bits and the colour in the upper 5: 0x32 gives
    // underline 2 and colour 6.
    if (const uint32_t ico = v.U8(5) >> 3; ico <= kLastIco)
        a[caColor] = DocIcoColor(ico);
    if (v.U16(6) < state.fonts.size())
        a[caFont] = state.fonts[v.U16(6)].font;
    if (v.U16(8) != 0)
        a[caSize] = v.U16(8);
}

WideString Latin1(const platform::LittleEndianView &v, size_t at, size_t count)
{
    WideString text;
    // A count that runs past the operand just shortens the text.
    for (size_t i = 0; i < count && v.Has(at + i, 1); ++i)
        text += static_cast<char16_t>(v.U8(at + i));
    return text;
}

} // namespace

void DocApplyAnld(DocReadState &state, std::string_view operand, TParAttrs &attrs)
{
    if (state.numberingOff || operand.empty() || state.lists.size() >= kMaxDocLists)
        return;
    // Offsets count from after the operand's count byte.
    const platform::LittleEndianView v(operand.substr(1));
    const int level = std::clamp<int>(attrs.ListLevel, 0, kListLevelCount - 1);
    auto list = NewAutoList();
    TListLevel &target = list->Levels[level];
    target.NumberFormat = static_cast<TNumberFormat>(v.U8(0));
    target.Options[loAlignment] = std::min<uint8_t>(v.U8(3) & 3, kLastAlignment);
    const size_t before = v.U8(1);
    target.TextBefore = Latin1(v, kTextOffset, before);
    // The second text follows the first directly: with one character each they sit at bytes 20 and
    // 21.
    target.TextAfter = Latin1(v, kTextOffset + before, v.U8(2));
    if (target.TextAfter == WideString(1, u'\0'))
        target.TextAfter = u".";
    target.IncludesPreviousLevels = v.U8(3) >> 2 & 1;
    ReadLabelFormat(state, v, target.LabelFormat);
    target.StartNumber = v.U16(10);
    target.ParFormat.FirstIndent = attrs.FirstIndent;
    target.ParFormat.LeftIndent = attrs.LeftIndent;
    list->SingleLevel = level == 0;
    const ObjectHandle handle = state.doc.AddList(std::move(list));
    state.lists.push_back(handle);
    attrs.List = static_cast<int32_t>(handle);
}
