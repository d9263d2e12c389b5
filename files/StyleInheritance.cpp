#include "files/StyleInheritance.h"

#include "document/styles/TStyle.h"

#include <vector>

namespace {

constexpr int kCharToggles[] = {caBold,    caItalic, caStrike,  caDoubleStrike, caSmallCaps,
                                caAllCaps, caShadow, caOutline, caEmboss,       caEngrave};
constexpr int kParToggles[] = {pfKeepWithNext, pfKeepTogether,  pfPageBreakBefore,
                               pfWidowControl, pfNoHyphenation, pfContextualSpacing,
                               pfNoLineNumbers};

// Walking the chain of bases from each style, from the last: the first style whose base
// is already on the chain, or whose base would make the chain longer than the limit,
// loses its base. A style is on the chain of the walk that last marked it with its start,
// so each walk costs its own length, not the length of the list.
void CutBaseChains(TStyleList &styles)
{
    std::vector<int32_t> visitedFrom(static_cast<size_t>(styles.Count()), -1);
    for (int32_t i = styles.Count() - 1; i >= 0; --i) {
        int32_t depth = 0;
        for (int32_t at = i; at >= 0 && at < styles.Count();) {
            visitedFrom[static_cast<size_t>(at)] = i;
            const int32_t base = styles[at].Base;
            if (base >= 0 && base < styles.Count() &&
                (visitedFrom[static_cast<size_t>(base)] == i || ++depth == kMaxStyleBaseDepth)) {
                styles[at].Base = -1;
                break;
            }
            at = base;
        }
    }
}

int32_t Opposite(int32_t inherited)
{
    return (inherited & 1) ^ 1;
}

class ToggleResolver
{
public:
    ToggleResolver(TStyleList &styles, const TCharAttrs &defaultChar, const TParAttrs &defaultPar)
        : styles_(styles), defaultChar_(defaultChar), defaultPar_(defaultPar),
          done_(static_cast<size_t>(styles.Count()), false)
    {
    }

    // The base first, so that a marker meets resolved values along the chain; the chains
    // are cut before, so this ends.
    void Resolve(int32_t index)
    {
        if (done_[static_cast<size_t>(index)])
            return;
        done_[static_cast<size_t>(index)] = true;
        TStyle &style = styles_[index];
        if (style.Base >= 0 && style.Base < styles_.Count())
            Resolve(style.Base);
        for (int attr : kCharToggles) {
            int32_t &value = style.CharAttrs[attr];
            if (value == kOppositeCharToggle)
                value = Opposite(InheritedChar(style.Base, attr));
            else if (value != kUnsetCharAttr && value != 0 && value != 1)
                value = kUnsetCharAttr;
        }
        for (int field : kParToggles) {
            const int32_t value = GetParAttr(style.ParAttrs, field);
            if (value == kOppositeParToggle)
                SetParAttr(style.ParAttrs, field, Opposite(InheritedPar(style.Base, field)));
            else if (value != kUnsetParAttr && (value < 0 || value > 1))
                ClearParAttr(style.ParAttrs, field);
        }
    }

private:
    int32_t InheritedChar(int32_t base, int attr) const
    {
        for (; base >= 0 && base < styles_.Count(); base = styles_[base].Base)
            if (styles_[base].CharAttrs[attr] != kUnsetCharAttr)
                return styles_[base].CharAttrs[attr];
        return defaultChar_[attr];
    }

    int32_t InheritedPar(int32_t base, int field) const
    {
        for (; base >= 0 && base < styles_.Count(); base = styles_[base].Base)
            if (!IsParAttrUnset(styles_[base].ParAttrs, field))
                return GetParAttr(styles_[base].ParAttrs, field);
        return GetParAttr(defaultPar_, field);
    }

    TStyleList &styles_;
    const TCharAttrs &defaultChar_;
    const TParAttrs &defaultPar_;
    std::vector<bool> done_;
};

} // namespace

void FixStyleInheritance(TStyleList &styles, const TCharAttrs &defaultChar,
                         const TParAttrs &defaultPar)
{
    styles.Normalize();
    CutBaseChains(styles);
    ToggleResolver resolver(styles, defaultChar, defaultPar);
    for (int32_t i = styles.Count() - 1; i >= 0; --i)
        resolver.Resolve(i);
}
