/*
 * Reads a style sheet in two stages: the constructor cuts the block into one record per style
 * number, then Read turns the records into styles. Paragraph styles go to the document's list and
 * character styles to the load's own list, each list being filled with blank styles before any
 * properties are read, so that a base can be found wherever it stands. The records are views into
 * the block, which therefore has to outlive the reader. state_.styleBaseTabs carries the base
 * style's tabs to the code that applies paragraph properties.
 */
#include "wordformats/doc/DocStyleSheet.h"

#include "document/styles/ResolveStyleFormat.h"
#include "document/styles/TStyleManager.h"
#include "files/StyleInheritance.h"
#include "platform/LittleEndianView.h"
#include "platform/Unicode.h"
#include "wordformats/doc/DocPropertyLists.h"

#include <algorithm>
#include <vector>

namespace {

constexpr uint16_t kUserSti = 4094;
constexpr uint16_t kLastBuiltInSti = 90;
constexpr uint16_t kNoBase = 4095;
constexpr uint8_t kParagraphKind = 1;
constexpr uint8_t kCharacterKind = 2;
constexpr size_t kStdFixedWords = 6;
constexpr size_t kStandardFontOffset = 14;
constexpr int32_t kDefaultStyleSize = 20;
constexpr int kParagraphPasses = 2;

struct TStd
{
    std::string_view bytes;
    uint16_t sti;
    uint8_t kind;
    uint16_t base;
    uint16_t next;
};

class StyleSheetReader
{
public:
    StyleSheetReader(DocReadState &state, std::string_view stsh) : state_(state)
    {
        const platform::LittleEndianView v(stsh);
        const size_t cstd = std::min<size_t>(v.U16(2), kMaxDocStyles);
        baseSize_ = v.U16(4);
        standardFont_ = v.U16(kStandardFontOffset);
        stds_.resize(cstd);
        // The first word is the length of the header behind it: 18 puts the first record at byte
        // 20. Stopping early leaves the remaining slots empty, and ReadStyles passes over them.
        for (size_t at = 2 + size_t{v.U16(0)}, i = 0; i < cstd; ++i) {
            if (!v.Has(at, 2) || !v.Has(at + 2, v.U16(at)))
                break;
            const std::string_view bytes = stsh.substr(at + 2, v.U16(at));
            at += 2 + bytes.size();
            // An unused style number has a record of length zero; its slot stays, because the
            // index in stds_ is the style number others refer to.
            if (bytes.empty())
                continue;
            if (bytes.size() < std::max(baseSize_, kStdFixedWords))
                break;
            const platform::LittleEndianView s(bytes);
            // The words are packed: a second word of 0x0021 means kind 1 and base 2, and 0xFFF1
            // means kind 1 and base 4095, that is, no base.
            stds_[i] = {bytes, static_cast<uint16_t>(s.U16(0) & 0xFFF),
                        static_cast<uint8_t>(s.U16(2) & 0xF), static_cast<uint16_t>(s.U16(2) >> 4),
                        static_cast<uint16_t>(s.U16(4) >> 4)};
        }
    }

    void Read()
    {
        TStyleList &styles = state_.doc.Styles();
        ReadStyles(styles, kParagraphKind);
        // Baseless paragraph styles that name no font get the sheet's standard font; a font index
        // outside the file's table is ignored.
        if (standardFont_ < state_.fonts.size())
            for (int32_t i = 0; i < styles.Count(); ++i)
                if (styles[i].Base < 0 && styles[i].CharAttrs[caFont] == kUnsetCharAttr)
                    styles[i].CharAttrs[caFont] = state_.fonts[standardFont_].font;
        ReadStyles(state_.context.FileStyles, kCharacterKind);
        TStyleList &chars = state_.context.FileStyles;
        for (int32_t i = chars.Count() - 1; i >= 0; --i)
            if (chars[i].Base >= 0) {
                TCharAttrs resolved;
                // A character style with a base ends up holding the resolved attributes instead of
                // just its own differences.
                ResolveStyleFormat(chars[i], &resolved, nullptr, rsStartUnset);
                chars[i].CharAttrs = resolved;
            }
        // Until here Next holds the file's style number. It can be turned into a list index only
        // now that all the paragraph styles are in the list.
        for (int32_t i = 0; i < styles.Count(); ++i)
            styles[i].Next = RtfFindStyleIndex(styles, styles[i].Next);
        FixStyleInheritance(styles, state_.context.DefaultCharAttrs,
                            state_.context.DefaultParAttrs);
    }

private:
    void ReadStyles(TStyleList &list, uint8_t kind)
    {
        std::vector<size_t> numbers;
        for (size_t i = 0; i < stds_.size(); ++i) {
            if (stds_[i].bytes.empty() || stds_[i].kind != kind)
                continue;
            auto style = std::make_unique<TStyle>(&list);
            style->FileStyleNumber = static_cast<int32_t>(i);
            if (stds_[i].sti != kUserSti && stds_[i].sti <= kLastBuiltInSti)
                style->BuiltInId = stds_[i].sti;
            list.AddStyle(std::move(style));
            numbers.push_back(i);
        }
        // A paragraph style starts from its base's tab table, which isn't there yet if the base
        // comes later in the file. With style 3 based on style 7, the first pass reads style 3
        // without those tabs and the second finds them.
        const int passes = kind == kParagraphKind ? kParagraphPasses : 1;
        // The list may hold styles already, so the new ones are counted from its end.
        const int32_t first = list.Count() - static_cast<int32_t>(numbers.size());
        for (int pass = 0; pass < passes; ++pass)
            for (size_t n = 0; n < numbers.size(); ++n)
                if (!ReadStyle(list, first + static_cast<int32_t>(n), stds_[numbers[n]]))
                    break;
    }

    // False when the name or a UPX leaves the STD: the styles after it are not read.
    bool ReadStyle(TStyleList &list, int32_t index, const TStd &std)
    {
        TStyle &style = list[index];
        style.Base = std.base == kNoBase ? -1 : RtfFindStyleIndex(list, std.base);
        // A style that names itself as its base would inherit in a circle, so it counts as
        // baseless.
        if (style.Base == index)
            style.Base = -1;
        style.Next = std.next;
        // The name follows the fixed part, whose size the sheet's header gives. ReadName and
        // NextUpx each move at on, so their order has to follow the record: name, paragraph
        // properties if any, character properties.
        size_t at = baseSize_;
        if (!ReadName(std, style, at))
            return false;
        if (std.kind == kParagraphKind) {
            std::string_view papx;
            if (!NextUpx(std.bytes, at, papx))
                return false;
            state_.styleBaseTabs = style.Base >= 0 ? list[style.Base].ParAttrs.TabTable : 0;
            DocApplyPapx(state_, papx, par_, true, style.Base >= 0);
            style.ParAttrs = par_.attrs;
            // Set after the copy, which would otherwise overwrite the style's own index.
            style.ParAttrs.Style = static_cast<int16_t>(index);
        }
        std::string_view chpx;
        if (!NextUpx(std.bytes, at, chpx))
            return false;
        DocApplyChpx(state_, chpx, chars_);
        style.CharAttrs = chars_.attrs;
        if (std.kind == kParagraphKind && style.Base < 0 &&
            style.CharAttrs[caSize] == kUnsetCharAttr)
            style.CharAttrs[caSize] = kDefaultStyleSize;
        return true;
    }

    bool ReadName(const TStd &std, TStyle &style, size_t &at)
    {
        const platform::LittleEndianView v(std.bytes);
        WideString name;
        if (state_.word97) {
            // The characters are followed by a terminator, which counts towards the size: 6
            // characters take 2 + 12 + 2 = 16 bytes.
            const size_t length = v.U16(at) & 0xFF;
            if (!v.Has(at + 2, 2 * length + 2))
                return false;
            for (size_t i = 0; i < length; ++i)
                name += static_cast<char16_t>(v.U16(at + 2 + 2 * i));
            at += 2 + 2 * length + 2;
        } else {
            const size_t length = v.U8(at);
            if (!v.Has(at + 1, length + 1))
                return false;
            for (size_t i = 0; i < length; ++i) // code page 1252 agrees with Latin-1 here
                name += static_cast<char16_t>(v.U8(at + 1 + i));
            at += 1 + length + 1;
        }
        // Built-in styles take the program's name for them, whatever the file says. A user style
        // keeps the part before the first comma, so "Body,bt" becomes "Body"; a comma in first
        // place is left alone, as cutting there would leave no name.
        if (style.BuiltInId != kUserStyleId)
            name = platform::Utf8ToWide(BuiltInStyleName(style.BuiltInId));
        else if (const size_t comma = name.find(u','); comma != WideString::npos && comma > 0)
            name.resize(comma);
        style.Name = style.DisplayName = name;
        return true;
    }

    // The UPX at the next even offset: a 16-bit length and the bytes.
    static bool NextUpx(std::string_view std, size_t &at, std::string_view &upx)
    {
        at += at & 1;
        const platform::LittleEndianView v(std);
        if (!v.Has(at, 2) || !v.Has(at + 2, v.U16(at)))
            return false;
        upx = std.substr(at + 2, v.U16(at));
        at += 2 + upx.size();
        return true;
    }

    DocReadState &state_;
    size_t baseSize_ = 0;
    uint16_t standardFont_ = 0;
    std::vector<TStd> stds_;
    TDocParProps par_;
    TDocCharProps chars_;
};

} // namespace

const TStyle *DocFindFileStyle(const TStyleList &styles, int32_t number)
{
    // Searched from the back, so the style added last wins if two share a number.
    for (int32_t i = styles.Count() - 1; i >= 0; --i)
        if (styles[i].FileStyleNumber == number)
            return &styles[i];
    return nullptr;
}

void DocReadStyleSheet(DocReadState &state, std::string_view stsh)
{
    if (!stsh.empty()) {
        state.context.StyleSheetReduced = false;
        StyleSheetReader(state, stsh).Read();
    }
    TStyleList &styles = state.doc.Styles();
    // Also covers a sheet that held no paragraph styles.
    if (styles.Count() == 0) {
        const TStyleList &defaults = StyleManager().DefaultList();
        styles.AddStyle(defaults.Count() > 0 ? std::make_unique<TStyle>(&styles, defaults[0])
                                             : std::make_unique<TStyle>(&styles));
    }
}
