/*
 * Builds the default styles in code, ties the styles of a list to built-in ids through their
 * names, and holds the one manager the program shares. The constructor fills the default list and
 * then binds it in the same way as a list that has just received imported styles. Base and Next
 * are indices into the list, so Normal has to be added first to get index 0.
 */
#include "document/styles/TStyleManager.h"

#include "document/styles/StyleNameLookup.h"
#include "embedded/UITextIds.h"
#include "foundation/text/UITextCatalogue.h"
#include "platform/Unicode.h"

#include <memory>

namespace {

WideString CanonicalName(TBuiltInStyleId id)
{
    return platform::Utf8ToWide(BuiltInStyleName(id));
}

// The catalogue's text, or the canonical name while the catalogue has none.
WideString DisplayName(TBuiltInStyleId id)
{
    const char *text = GetUIText(kTextNormal + id);
    return *text ? platform::Utf8ToWide(text) : CanonicalName(id);
}

std::unique_ptr<TStyleManager> &Instance()
{
    // A function-local static is constructed at the first call, so it does not depend on the order
    // in which other files set up their statics.
    static std::unique_ptr<TStyleManager> manager;
    return manager;
}

void SetBoldCentredKeptWithNext(TStyle &style, int16_t spaceBefore)
{
    style.CharAttrs[caBold] = 1;
    style.ParAttrs.Alignment = 1;
    style.ParAttrs.KeepWithNext = 1;
    style.ParAttrs.SpaceBefore = spaceBefore;
}

} // namespace

TStyleManager::TStyleManager(int32_t arialFont)
{
    BuildDefaultList(arialFont);
    BindBuiltInStyles(defaultList_);
}

// Callers finish with the returned reference before they add another style; keep to that, as the
// list grows with each call.
TStyle &TStyleManager::AddDefaultStyle(TBuiltInStyleId id, int32_t base, bool nextIsNormal)
{
    auto style = std::make_unique<TStyle>(&defaultList_);
    style->Name = CanonicalName(id);
    style->DisplayName = style->Name;
    style->Base = base;
    if (nextIsNormal)
        style->Next = 0;
    return defaultList_[defaultList_.AddStyle(std::move(style))];
}

void TStyleManager::BuildDefaultList(int32_t arialFont)
{
    constexpr int32_t kNoBase = -1;
    constexpr int32_t kNormal = 0;
    TStyle &normal = AddDefaultStyle(bsNormal, kNoBase, false);
    normal.CharAttrs[caFont] = arialFont;
    normal.CharAttrs[caSize] = 20;
    // Relies on the nine heading ids being consecutive: level 0 is bsHeading1 and level 8 is
    // bsHeading1 + 8. BindBuiltInStyles reverses this sum.
    for (int8_t level = 0; level < 9; ++level) {
        TStyle &heading = AddDefaultStyle(bsHeading1 + level, kNormal, true);
        heading.ParAttrs.OutlineLevel = level;
        heading.ParAttrs.ListLevel = level;
    }
    AddDefaultStyle(bsHeader, kNormal, false);
    AddDefaultStyle(bsFooter, kNormal, false);
    TStyle &tocTitle = AddDefaultStyle(bsTocTitle, kNoBase, false);
    tocTitle.CharAttrs[caSize] = 24;
    SetBoldCentredKeptWithNext(tocTitle, 120);
    for (int16_t n = 1; n <= 9; ++n)
        AddDefaultStyle(bsToc1 + n - 1, kNoBase, false).ParAttrs.LeftIndent = 240 * (n - 1);
    // The left indent runs from 480 at level 1 to 2400 at level 9, and the negative first indent
    // makes a hanging first line.
    for (int16_t n = 1; n <= 9; ++n) {
        TStyle &index = AddDefaultStyle(bsIndex1 + n - 1, kNormal, false);
        index.ParAttrs.LeftIndent = 240 * (n + 1);
        index.ParAttrs.FirstIndent = -240;
        index.ParAttrs.WidowControl = 1;
    }
    TStyle &indexHeading = AddDefaultStyle(bsIndexHeading, kNormal, false);
    SetBoldCentredKeptWithNext(indexHeading, 144);
    indexHeading.ParAttrs.SpaceAfter = 72;
    AddDefaultStyle(bsFootnoteText, kNormal, false).CharAttrs[caSize] = 20;
    AddDefaultStyle(bsEndnoteText, kNormal, false).CharAttrs[caSize] = 20;
}

void TStyleManager::BindBuiltInStyles(TStyleList &list) const
{
    if (bindingSuspended_)
        return;
    for (int32_t i = list.Count() - 1; i >= 0; --i) {
        TStyle &style = list[i];
        // Name is tried as a display name first and as a canonical name only when that finds
        // nothing. DisplayName is not consulted; it is rewritten below.
        TBuiltInStyleId id = StyleIdFromDisplayName(style.Name);
        if (id == kUserStyleId)
            id = StyleIdFromCanonicalName(style.Name);
        style.BuiltInId = id;
        if (id == kUserStyleId) {
            style.DisplayName = style.Name;
            continue;
        }
        style.Name = CanonicalName(id);
        style.DisplayName = DisplayName(id);
        // The id decides the outline level, whatever the style held before: bsHeading1 + 2 gives
        // level 2.
        if (style.IsHeading())
            style.ParAttrs.OutlineLevel = static_cast<int8_t>(id - bsHeading1);
    }
}

// Returning the former state lets a caller put it back afterwards, so suspensions can nest.
bool TStyleManager::SuspendBinding(bool suspend)
{
    const bool previous = bindingSuspended_;
    bindingSuspended_ = suspend;
    return previous;
}

TStyleManager &StyleManager()
{
    if (!Instance())
        CreateStyleManager(0);
    return *Instance();
}

void CreateStyleManager(int32_t arialFont)
{
    // Assigning a new manager destroys the former one, and with it each reference obtained from
    // StyleManager() or its default list.
    Instance() = std::make_unique<TStyleManager>(arialFont);
}

void DestroyStyleManager()
{
    Instance().reset();
}
