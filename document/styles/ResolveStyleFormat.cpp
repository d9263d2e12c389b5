/*
 * Computes the effective character and paragraph formats of one style. ResolveStyleFormat fills
 * working records with unset or default values, overlays each style of the base chain from the
 * root down so that nearer styles win, then corrects the fields that belong to the style alone.
 * Both paragraph indents are merged together, because a negative first-line indent shifts what the
 * left indent means.
 */
#include "document/styles/ResolveStyleFormat.h"

#include "document/styles/TStyle.h"
#include "document/styles/TStyleList.h"

#include <algorithm>
#include <vector>

namespace {

bool IsSet(int16_t indent)
{
    return indent != kUnsetParWord;
}

// Sums of indents stay clear of the unset marker.
int16_t Indent(int32_t twips)
{
    return static_cast<int16_t>(std::clamp<int32_t>(twips, -INT16_MAX, INT16_MAX));
}

void MergeIndents(TParAttrs &a, const TParAttrs &s)
{
    const bool sFirst = IsSet(s.FirstIndent);
    const bool sLeft = IsSet(s.LeftIndent);
    // A style that sets both indents replaces the pair, and so does any style while nothing is
    // accumulated yet. A style that sets neither leaves accumulated indents alone.
    if ((sFirst && sLeft) || (!IsSet(a.FirstIndent) && !IsSet(a.LeftIndent))) {
        a.FirstIndent = s.FirstIndent;
        a.LeftIndent = s.LeftIndent;
    } else if (sLeft) {
        // With first -360 accumulated, a style's left indent of 1000 becomes 1360, so the hanging
        // first line starts at 1000.
        const bool hanging = IsSet(a.FirstIndent) && a.FirstIndent < 0;
        a.LeftIndent = hanging ? Indent(s.LeftIndent - a.FirstIndent) : s.LeftIndent;
    } else if (sFirst) {
        // The old hang is taken out before the new one goes in: first -360 and left 720 give 360,
        // and a new first of -200 then makes left 560.
        if (IsSet(a.LeftIndent) && IsSet(a.FirstIndent) && a.FirstIndent < 0)
            a.LeftIndent = Indent(a.LeftIndent + a.FirstIndent);
        a.FirstIndent = s.FirstIndent;
        if (IsSet(a.LeftIndent) && s.FirstIndent < 0)
            a.LeftIndent = Indent(a.LeftIndent - s.FirstIndent);
    }
}

// The style and its bases, root first.
std::vector<const TStyle *> StyleChain(const TStyle &style)
{
    std::vector<const TStyle *> chain{&style};
    const TStyleList *list = style.Owner;
    if (list && style.Base >= 0 && style.Base < list->Count()) {
        // GetBaseChain leaves out the style it starts from, so the direct base is seeded here.
        std::vector<int32_t> bases{style.Base};
        list->GetBaseChain(style.Base, bases);
        for (int32_t base : bases)
            if (&(*list)[base] != &style) // a loop of bases from a damaged file
                chain.push_back(&(*list)[base]);
    }
    std::reverse(chain.begin(), chain.end());
    return chain;
}

void StartRecords(TCharAttrs &c, TParAttrs &p, uint32_t flags)
{
    if (flags & rsStartUnset) {
        ClearCharAttrs(c);
        ClearParAttrs(p);
        return;
    }
    SetDefaultCharAttrs(c);
    SetDefaultParAttrs(p);
    p.WidowControl = 0;
    p.InTable = kUnsetParByte;
    p.Collapsed = kUnsetParByte;
}

void TakeListIndents(TParAttrs &p, const TStyle &style, const TListIndentSource &lists)
{
    const int32_t list = style.ParAttrs.List;
    // A list with a single level has only level 0, whatever level the style stores.
    const int32_t level = lists.LevelCount(list) == 1 ? 0 : style.ParAttrs.ListLevel;
    const TListLevelIndents indents = lists.LevelIndents(list, level);
    p.FirstIndent = indents.firstIndent;
    p.LeftIndent = indents.leftIndent;
}

void FinishParAttrs(TParAttrs &p, const TStyle &style, uint32_t flags,
                    const TListIndentSource *lists)
{
    // The merge may have copied these three from a base, so the style's own values overwrite them,
    // even when unset.
    p.OutlineLevel = style.ParAttrs.OutlineLevel;
    p.List = style.ParAttrs.List;
    p.ListLevel = style.ParAttrs.ListLevel;
    const bool hasList = style.HasList();
    if ((flags & rsListIndents) && hasList && lists)
        TakeListIndents(p, style, *lists);
    if (flags & rsStartUnset) {
        if (!hasList)
            p.ListLevel = kUnsetParByte;
        return;
    }
    if (p.OutlineLevel == kUnsetParByte)
        p.OutlineLevel = kBodyTextOutlineLevel;
    if (!hasList) {
        p.List = 0;
        p.ListLevel = 0;
    }
}

} // namespace

void MergeStyleParAttrs(TParAttrs &accumulated, const TParAttrs &style)
{
    MergeIndents(accumulated, style);
    for (int n = pfLineSpacing; n < kParAttrsFieldCount; ++n)
        if (!IsParAttrUnset(style, n))
            CopyParAttr(accumulated, n, style);
}

void ResolveStyleFormat(const TStyle &style, TCharAttrs *charAttrs, TParAttrs *parAttrs,
                        uint32_t flags, const TListIndentSource *lists)
{
    TCharAttrs c;
    TParAttrs p;
    StartRecords(c, p, flags);
    for (const TStyle *s : StyleChain(style)) {
        OverlayCharAttrs(c, s->CharAttrs);
        MergeStyleParAttrs(p, s->ParAttrs);
    }
    if (!(flags & rsKeepLanguage))
        c[caLanguage] = kUnsetCharAttr;
    FinishParAttrs(p, style, flags, lists);
    // Outputs are written last, so they may point at the style's own records.
    if (charAttrs)
        *charAttrs = c;
    if (parAttrs)
        *parAttrs = p;
}
