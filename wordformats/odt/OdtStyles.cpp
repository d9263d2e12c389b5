/*
 * Turns the paragraph and text styles of an ODT document into attributes for the reader. Reading
 * and inheritance are separate passes: a style is first stored with just what it states itself,
 * both in the model's style and in its info entry; then common paragraph styles are filled from
 * their ancestors, and automatic ones from the filled common ones. The load's defaults must be
 * complete before any filling, and the common pass must end before the automatic one. Style list
 * and info entries run in parallel, so one index serves both. Text styles are stored without
 * inheritance.
 */
#include "wordformats/odt/OdtStyles.h"

#include "files/StyleInheritance.h"
#include "platform/Unicode.h"
#include "wordformats/odt/OdtListStyles.h"
#include "wordformats/odt/OdtProperties.h"
#include "wordformats/odt/OdtValues.h"

#include <algorithm>

namespace {

// Stands in for an outline level that is not a number; less one it is 9, before the cap at
// kOdtBodyLevel.
constexpr int32_t kNoOutlineDefault = 10;

TXML *OfficeStyles(const TOdtReadState &state)
{
    return TXML::FindChild(state.StylesRoot, "office:styles");
}

// text:notes-configuration of one note class into the first section's note settings.
void ReadNotesConfiguration(std::string_view noteClass, TNoteSettings &notes, TOdtReadState &state)
{
    TXML *config = TXML::FindChildWithAttributeA(OfficeStyles(state), "text:notes-configuration",
                                                 "text:note-class", noteClass);
    if (config == TXML::EmptyNode())
        return;
    const AnsiString format = OdtAttribute(config, "style:num-format");
    if (!format.empty()) {
        // The position in this string is the TNumberFormat code: "1" gives 0, "i" gives 2, "a"
        // gives 4. Just the first character of the attribute counts, and an unknown one leaves the
        // format as it was.
        constexpr std::string_view kLetters = "1IiAa";
        const size_t code = kLetters.find(format[0]);
        if (code != std::string_view::npos)
            notes.NumberFormat = static_cast<TNumberFormat>(code);
    }
    const AnsiString position = OdtAttribute(config, "text:footnotes-position");
    // The index is the value stored, so the order of the words is fixed: "page" gives 1,
    // "document" gives 3. A missing or unknown word matches nothing and the setting stays. The
    // restart words below work the same way.
    constexpr std::string_view kPositions[] = {"section", "page", "text", "document"};
    for (size_t i = 0; i < std::size(kPositions); ++i)
        if (position == kPositions[i])
            notes.Position = static_cast<int32_t>(i);
    const AnsiString restart = OdtAttribute(config, "text:start-numbering-at");
    constexpr std::string_view kRestarts[] = {"document", "chapter", "page"};
    for (size_t i = 0; i < std::size(kRestarts); ++i)
        if (restart == kRestarts[i])
            notes.Restart = static_cast<uint8_t>(i);
    AnsiString start;
    // The file's value is one below the first number shown: "0" starts at 1, "4" at 5. A negative
    // value or text that is no number counts as 0.
    if (TXML::GetAttribute(config, "text:start-value", start))
        notes.StartNumber = OdtClampedInt(start, 0, 0, INT16_MAX) + 1;
}

// Families other than these two have no list, and the null makes ReadStyle drop the style.
TOdtStyles *ListFor(std::string_view family, bool automatic, TOdtReadState &state)
{
    if (family == "paragraph")
        return automatic ? &state.AutoParStyles : &state.CommonParStyles;
    if (family == "text")
        return automatic ? &state.AutoTextStyles : &state.CommonTextStyles;
    return nullptr;
}

// Stores one style unresolved. Parent and next style are kept as names, since they may stand later
// in the file; the linking and resolving passes look them up.
void ReadStyle(TXML *element, bool automatic, bool prefix, TOdtReadState &state)
{
    const AnsiString name = OdtAttribute(element, "style:name");
    TOdtStyles *styles = ListFor(OdtAttribute(element, "style:family"), automatic, state);
    if (name.empty() || !styles)
        return;
    auto style = std::make_unique<TStyle>(styles->List);
    TOdtStyleInfo info;
    info.FileName = (prefix ? AnsiString(kOdtStylesPartPrefix) : AnsiString()) + name;
    WideString display;
    if (!TXML::GetAttributeWide(element, "style:display-name", display))
        display = platform::Utf8ToWide(name);
    style->Name = style->DisplayName = display;
    info.ParentName = OdtAttribute(element, "style:parent-style-name");
    info.NextName = OdtAttribute(element, "style:next-style-name");
    // Everything starts as unset, so that the later filling can tell what the style states from
    // what it inherits. A value left set here would block the parent's.
    ClearCharAttrs(info.OwnChar);
    ClearParAttrs(info.OwnPar);
    OdtApplyProperties(TXML::FindChild(element, "style:paragraph-properties"), info.OwnPar,
                       info.OwnChar, state);
    OdtApplyProperties(TXML::FindChild(element, "style:text-properties"), info.OwnPar, info.OwnChar,
                       state);
    AnsiString level;
    // The file counts levels from 1 and the model from 0: "1" gives 0, "3" gives 2.
    if (TXML::GetAttribute(element, "style:default-outline-level", level))
        info.OwnPar.OutlineLevel = static_cast<int8_t>(
            std::clamp(OdtClampedInt(level, kNoOutlineDefault, 0, 10) - 1, 0, kOdtBodyLevel));
    TXML::GetAttributeWide(element, "style:master-page-name", info.MasterPage);
    style->CharAttrs = info.OwnChar;
    style->ParAttrs = info.OwnPar;
    // The two appends belong together: OdtFindStyle finds an index in Info and its callers use it
    // in List, so an entry missing from either would shift all that follow.
    styles->List->AddStyle(std::move(style));
    styles->Info.push_back(std::move(info));
}

void ReadAutomaticStyles(TXML *root, bool prefix, TOdtReadState &state)
{
    for (TXML *child : TXML::FindChild(root, "office:automatic-styles")->Children)
        if (child->Name == "style:style")
            ReadStyle(child, true, prefix, state);
}

// Writes straight into the load's defaults. Styles fall back on them only after the loop in
// OdtReadStyles, so the default style may stand before or after the styles that rely on it.
void ReadDefaultStyle(TXML *element, TOdtReadState &state)
{
    if (!TXML::AttributeEquals(element, "style:family", "paragraph"))
        return;
    TLoadContext &context = state.Context;
    OdtApplyProperties(TXML::FindChild(element, "style:paragraph-properties"),
                       context.DefaultParAttrs, context.DefaultCharAttrs, state);
    OdtApplyProperties(TXML::FindChild(element, "style:text-properties"), context.DefaultParAttrs,
                       context.DefaultCharAttrs, state);
    // A relative default size has nothing to be relative to.
    if (OdtIsRelativeSize(context.DefaultCharAttrs[caSize]))
        context.DefaultCharAttrs[caSize] = DefaultCharAttrs()[caSize];
    OdtShiftTabsByIndent(context.DefaultParAttrs, state);
}

// Turns names into indices once all common styles are listed. A parent that is not found, or is
// the style itself, gives Base -1; a next style that is not found gives 0, the first style.
void LinkCommonStyles(TOdtReadState &state)
{
    TOdtStyles &styles = state.CommonParStyles;
    for (int32_t i = 0; i < styles.List->Count(); ++i) {
        TStyle &style = (*styles.List)[i];
        const TOdtStyleInfo &info = styles.Info[static_cast<size_t>(i)];
        style.Base = OdtFindStyle(styles, false, info.ParentName, state);
        style.Next = std::max(0, OdtFindStyle(styles, false, info.NextName, state));
        if (style.Base == i)
            style.Base = -1;
        // Each style carries its own index before anything is filled in, so an ancestor's index
        // cannot take its place. Automatic styles leave it unset and take their parent's.
        SetParAttr(style.ParAttrs, pfStyle, i);
        SetParAttr(styles.Info[static_cast<size_t>(i)].OwnPar, pfStyle, i);
    }
}

// The resolved size and format of a common paragraph style from its chain of bases and
// the load's defaults.
void ResolveCommonStyle(int32_t index, TOdtReadState &state)
{
    TOdtStyles &styles = state.CommonParStyles;
    TStyle &style = (*styles.List)[index];
    const TOdtStyleInfo &own = styles.Info[static_cast<size_t>(index)];
    std::vector<int32_t> chain;
    styles.List->GetBaseChain(index, chain);
    // Ancestors are read through their own, unresolved attributes, so the result does not depend
    // on which styles were resolved earlier. Filling leaves set values alone: the first ancestor
    // in the chain that states a value wins.
    for (int32_t base : chain) {
        const TOdtStyleInfo &ancestor = styles.Info[static_cast<size_t>(base)];
        // Relative sizes are negative percentages. 150% over an ancestor's 80% is 150 * 80 / 100 =
        // 120, stored as -120, which then waits for an ancestor with an absolute size. The product
        // is taken in 64 bits and held to kMaxOdtRelativeSize. An ancestor without a size is
        // passed over.
        if (OdtIsRelativeSize(style.CharAttrs[caSize]) &&
            ancestor.OwnChar[caSize] != kUnsetCharAttr)
            style.CharAttrs[caSize] =
                OdtIsRelativeSize(ancestor.OwnChar[caSize])
                    ? -static_cast<int32_t>(std::min<int64_t>(int64_t{-style.CharAttrs[caSize]} *
                                                                  -ancestor.OwnChar[caSize] / 100,
                                                              kMaxOdtRelativeSize))
                    : OdtResolveSize(style.CharAttrs[caSize], ancestor.OwnChar[caSize]);
        FillUnsetCharAttrs(style.CharAttrs, ancestor.OwnChar);
        FillUnsetParFields(style.ParAttrs, ancestor.OwnPar);
    }
    // A size still relative after the whole chain is taken of the default size, which
    // ReadDefaultStyle keeps from being relative.
    style.CharAttrs[caSize] =
        OdtResolveSize(style.CharAttrs[caSize], state.Context.DefaultCharAttrs[caSize]);
    FillUnsetCharAttrs(style.CharAttrs, state.Context.DefaultCharAttrs);
    FillUnsetParFields(style.ParAttrs, state.Context.DefaultParAttrs);
    if (own.OwnPar.TabTable > 0)
        OdtShiftTabsByIndent(style.ParAttrs, state);
}

// With no common paragraph style in the file, the list gets the built-in default, so that index 0
// exists. Each style added gets an info entry too, to keep the two parallel, with its name as file
// name so that OdtFindStyle can find it.
void EnsureNormalStyle(TOdtReadState &state)
{
    TStyleList &styles = *state.CommonParStyles.List;
    if (styles.Count() > 0)
        return;
    styles.AddDefaultNormal();
    for (int32_t i = 0; i < styles.Count(); ++i) {
        styles[i].CharAttrs = state.Context.DefaultCharAttrs;
        styles[i].ParAttrs = state.Context.DefaultParAttrs;
        SetParAttr(styles[i].ParAttrs, pfStyle, i);
        TOdtStyleInfo info;
        info.FileName = platform::WideToUtf8(styles[i].Name);
        ClearCharAttrs(info.OwnChar);
        ClearParAttrs(info.OwnPar);
        state.CommonParStyles.Info.push_back(std::move(info));
    }
}

// Automatic paragraph styles complete themselves from their parent among the common
// styles, or from the load's defaults; a relative size is taken of what they inherit.
void ResolveAutomaticStyles(TOdtReadState &state)
{
    TOdtStyles &styles = state.AutoParStyles;
    for (int32_t i = styles.List->Count() - 1; i >= 0; --i) {
        TStyle &style = (*styles.List)[i];
        const TOdtStyleInfo &info = styles.Info[static_cast<size_t>(i)];
        // Parents are searched among the common styles alone, so Base is an index into that list
        // and not into the automatic one.
        const int32_t parent = OdtFindStyle(state.CommonParStyles, false, info.ParentName, state);
        style.Base = parent;
        const TCharAttrs &baseChar = parent >= 0 ? (*state.CommonParStyles.List)[parent].CharAttrs
                                                 : state.Context.DefaultCharAttrs;
        const TParAttrs &basePar = parent >= 0 ? (*state.CommonParStyles.List)[parent].ParAttrs
                                               : state.Context.DefaultParAttrs;
        // One step is enough here, without a chain: the parent's size has already been resolved by
        // ResolveCommonStyle.
        style.CharAttrs[caSize] = OdtResolveSize(style.CharAttrs[caSize], baseChar[caSize]);
        FillUnsetCharAttrs(style.CharAttrs, baseChar);
        FillUnsetParFields(style.ParAttrs, basePar);
        // Tabs taken over from the parent stay as they stand there; just a style with tabs of its
        // own has them shifted, after the fill has brought in an inherited indent.
        if (info.OwnPar.TabTable > 0)
            OdtShiftTabsByIndent(style.ParAttrs, state);
    }
}

} // namespace

void OdtReadStyles(TOdtReadState &state)
{
    // The document must already have a section when this is called.
    TSection &first = *state.Doc.Sections().front();
    ReadNotesConfiguration("footnote", first.Footnotes, state);
    ReadNotesConfiguration("endnote", first.Endnotes, state);
    for (TXML *child : OfficeStyles(state)->Children) {
        if (child->Name == "style:default-style")
            ReadDefaultStyle(child, state);
        else if (child->Name == "style:style")
            ReadStyle(child, false, false, state);
    }
    // Links come first, as resolving walks the chain of bases they form.
    LinkCommonStyles(state);
    TStyleList &common = *state.CommonParStyles.List;
    if (common.Count() > 0) {
        FixStyleInheritance(common, state.Context.DefaultCharAttrs, state.Context.DefaultParAttrs);
        for (int32_t i = common.Count() - 1; i >= 0; --i)
            ResolveCommonStyle(i, state);
    }
    EnsureNormalStyle(state);
    // Both parts feed the same lists and may use the same name: "P1" of content.xml stays "P1",
    // that of styles.xml becomes "_qmr_P1".
    ReadAutomaticStyles(state.ContentRoot, false, state);
    ReadAutomaticStyles(state.StylesRoot, true, state);
    ResolveAutomaticStyles(state);
    OdtReadOutlineStyle(state);
}

// The automatic flag does not choose the list, which the caller passes; it only adds the prefix in
// a header or footer, where "P1" is searched as "_qmr_P1". The backward search lets the last of
// several equal names win.
int32_t OdtFindStyle(const TOdtStyles &styles, bool automatic, std::string_view name,
                     const TOdtReadState &state)
{
    if (name.empty())
        return -1;
    AnsiString searched(name);
    if (automatic && state.Story == osHeaderFooter)
        searched = AnsiString(kOdtStylesPartPrefix) + searched;
    for (auto i = static_cast<int32_t>(styles.Info.size()) - 1; i >= 0; --i)
        if (styles.Info[static_cast<size_t>(i)].FileName == searched)
            return i;
    return -1;
}

// The result points into Info, so use it before more styles are added.
const TOdtStyleInfo *OdtFindTextStyle(std::string_view name, const TOdtReadState &state)
{
    if (const int32_t i = OdtFindStyle(state.AutoTextStyles, true, name, state); i >= 0)
        return &state.AutoTextStyles.Info[static_cast<size_t>(i)];
    if (const int32_t i = OdtFindStyle(state.CommonTextStyles, false, name, state); i >= 0)
        return &state.CommonTextStyles.Info[static_cast<size_t>(i)];
    return nullptr;
}
