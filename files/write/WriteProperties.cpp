/*
 * Turns the raw property bytes of a run into document attributes in two steps. MakeWriteChp and
 * MakeWritePap lay the stored bytes over a default record, giving full-size arrays; the other
 * functions then read fields from those arrays at fixed offsets. Character attributes are written
 * into the caller's objects, while tab stops go through the shared tab manager.
 */
#include "files/write/WriteProperties.h"

#include "document/UnderlineStyle.h"
#include "foundation/TTabManager.h"
#include "foundation/TTabTable.h"

#include <algorithm>

namespace {

constexpr WriteChp kDefaultChp = {0x01, 0x00, 0x18, 0x00, 0x00, 0x00};

constexpr size_t kAlignment = 1;
constexpr size_t kRightIndent = 4;
constexpr size_t kLeftIndent = 6;
constexpr size_t kFirstIndent = 8;
constexpr size_t kLineSpacing = 10;
constexpr size_t kRunningHead = 16;
constexpr size_t kFirstTab = 22;
constexpr size_t kTabSize = 4;
constexpr size_t kTabCount = 14;
constexpr uint8_t kAlignmentMask = 3;
constexpr uint8_t kHeaderFooterBits = 0x06;
constexpr uint8_t kPictureBit = 0x10;
constexpr uint8_t kTabKindMask = 7;
constexpr int32_t kLowFontBits = 6;
constexpr uint8_t kHighFontMask = 7;

WritePap DefaultPap()
{
    WritePap pap{};
    constexpr uint16_t kSingleSpacing = 240;
    pap[0] = 0x3D;
    pap[2] = 0x1E;
    pap[kLineSpacing] = kSingleSpacing & 0xFF;
    pap[kLineSpacing + 1] = kSingleSpacing >> 8;
    return pap;
}

template <size_t N>
std::array<uint8_t, N> Overwritten(std::array<uint8_t, N> record, std::string_view fprop)
{
    // A two-byte fprop replaces bytes 0 and 1 and leaves the rest at default; bytes beyond N are
    // ignored.
    std::copy_n(fprop.begin(), std::min(fprop.size(), N), record.begin());
    return record;
}

int16_t Signed16(const WritePap &pap, size_t offset)
{
    // Low byte first: 0x30, 0xFD makes 0xFD30, which is -720 as a signed value.
    return static_cast<int16_t>(pap[offset] | pap[offset + 1] << 8);
}

} // namespace

WriteChp MakeWriteChp(std::string_view fprop)
{
    return Overwritten(kDefaultChp, fprop);
}

WritePap MakeWritePap(std::string_view fprop)
{
    return Overwritten(DefaultPap(), fprop);
}

void ApplyWriteChp(const WriteChp &chp, const std::vector<WriteFont> &fonts, TCharAttrs &attrs,
                   int32_t &codePage)
{
    // The font is saved across the reset so that an unknown font number leaves it unchanged.
    const int32_t previousFont = attrs[caFont];
    SetDefaultCharAttrsWithFont(attrs);
    attrs[caFont] = previousFont;
    // chp[1] holds bold, italic and the low six font bits: with chp[1] = 0x0D and chp[4] = 1, the
    // number is 64 + 3 = 67 and bold is set.
    const size_t number = size_t(chp[4] & kHighFontMask) << kLowFontBits | chp[1] >> 2;
    if (number < fonts.size()) {
        attrs[caFont] = static_cast<int32_t>(fonts[number].Font);
        codePage = fonts[number].CodePage;
    }
    attrs[caSize] = chp[2];
    attrs[caBold] = chp[1] & 1;
    attrs[caItalic] = chp[1] >> 1 & 1;
    attrs[caUnderline] =
        UnderlineNumber(chp[3] & 1 ? TUnderlineStyle::Single : TUnderlineStyle::None);
    // The byte is signed: 0xFA is -6 and gives 2, while 6 gives 1.
    const int8_t position = static_cast<int8_t>(chp[5]);
    attrs[caVerticalPos] = position > 0 ? 1 : position < 0 ? 2 : 0;
}

TParAttrs WriteParAttrs(const WritePap &pap)
{
    TParAttrs attrs;
    SetDefaultParAttrs(attrs);
    attrs.Alignment = static_cast<int8_t>(pap[kAlignment] & kAlignmentMask);
    attrs.RightIndent = Signed16(pap, kRightIndent);
    attrs.LeftIndent = Signed16(pap, kLeftIndent);
    attrs.FirstIndent = Signed16(pap, kFirstIndent);
    attrs.LineSpacing = Signed16(pap, kLineSpacing);
    if (Signed16(pap, kFirstTab) == 0)
        return attrs;
    TTabTable tabs;
    // Fourteen stops of 4 bytes from offset 22 end exactly at 78, the record's size.
    for (size_t i = 0; i < kTabCount; ++i) {
        const size_t at = kFirstTab + i * kTabSize;
        // The cast back to unsigned keeps positions above 32767 positive, such as 0x9C40 for
        // 40000.
        const int32_t position = static_cast<uint16_t>(Signed16(pap, at));
        if (position == 0)
            break;
        AddTab(tabs, position, pap[at + 2] & kTabKindMask ? ttDecimal : ttLeft, tlNone);
    }
    SortTabList(tabs);
    attrs.TabTable = TabManager().AddTable(tabs);
    return attrs;
}

bool IsWriteRunningHead(const WritePap &pap)
{
    return pap[kRunningHead] & kHeaderFooterBits;
}

bool IsWritePicture(const WritePap &pap)
{
    return pap[kRunningHead] & kPictureBit;
}
