#include "app/shell/toolbars/ToolbarCategoryText.h"

#include "app/core/EnabledRuleContext.h"
#include "document/shapes/SelectedPictures.h"
#include "editing/DropCapOperations.h"
#include "editing/fields/HyperlinkOperations.h"
#include "editing/notes/NoteNavigation.h"
#include "foundation/text/TextArgs.h"
#include "foundation/text/UITextCatalogue.h"

#include <string>

namespace {

constexpr int kHyperlinkToolbar = 11;
constexpr int kBulletedListToolbar = 16;
constexpr int kNumberedListToolbar = 17;
constexpr int kPictureToolbar = 20;
constexpr int kHorizontalLineToolbar = 21;
constexpr int kFootnoteToolbar = 22;
constexpr int kEndnoteToolbar = 23;
constexpr int kNotesToolbar = 24;
constexpr int kDropCapToolbar = 28;

constexpr int32_t kHyperlinksText = 2261;
constexpr int32_t kBulletedOutlineText = 2262;
constexpr int32_t kNumberedOutlineText = 2263;
constexpr int32_t kPicturesText = 2264;
constexpr int32_t kHorizontalLinesText = 2265;
constexpr int32_t kFootnotesText = 2266;
constexpr int32_t kEndnotesText = 2267;
constexpr int32_t kNotesText = 2268;
constexpr int32_t kDropCapsText = 2269;

constexpr int32_t kToolbarTypeNameText = 1444; // of type 0; the others follow

AnsiString Count(int32_t n)
{
    return std::to_string(n);
}

// Two or more of them give the counting text.
bool Several(int32_t n)
{
    return n >= 2;
}

AnsiString Counted(int32_t textId, int32_t n)
{
    return FormatUIText(textId, {Count(n)});
}

} // namespace

AnsiString ToolbarCategoryText(int type, const TCategoryCounts &c)
{
    if (c.apply) {
        switch (type) {
        case kHyperlinkToolbar:
            if (Several(c.hyperlinks))
                return Counted(kHyperlinksText, c.hyperlinks);
            break;
        case kBulletedListToolbar:
            if (c.outlineList)
                return GetUIText(kBulletedOutlineText);
            break;
        case kNumberedListToolbar:
            if (c.outlineList)
                return GetUIText(kNumberedOutlineText);
            break;
        case kPictureToolbar:
            if (Several(c.pictures))
                return Counted(kPicturesText, c.pictures);
            break;
        case kHorizontalLineToolbar:
            if (Several(c.horizontalLines))
                return Counted(kHorizontalLinesText, c.horizontalLines);
            break;
        case kFootnoteToolbar:
            if (Several(c.footnotes))
                return Counted(kFootnotesText, c.footnotes);
            break;
        case kEndnoteToolbar:
            if (Several(c.endnotes))
                return Counted(kEndnotesText, c.endnotes);
            break;
        case kNotesToolbar:
            return FormatUIText(kNotesText, {Count(c.footnotes), Count(c.endnotes)});
        case kDropCapToolbar:
            if (Several(c.dropCaps))
                return Counted(kDropCapsText, c.dropCaps);
            break;
        default:
            break;
        }
    }
    return GetUIText(kToolbarTypeNameText + type);
}

TCategoryCounts GatherCategoryCounts(TDoc *active, bool customizing)
{
    TCategoryCounts counts;
    counts.apply = active != nullptr && !customizing;
    if (!counts.apply)
        return counts;
    counts.pictures = GetCommandFacts().PicturesSelected(*active);
    const SelectedNoteCounts notes = CountSelectedNotes(*active);
    counts.footnotes = notes.Footnotes;
    counts.endnotes = notes.Endnotes;
    counts.dropCaps = static_cast<int32_t>(SelDropCaps(*active).size());
    counts.hyperlinks = static_cast<int32_t>(SelectedHyperlinks(*active).size());
    counts.horizontalLines = static_cast<int32_t>(SelectedHorizontalLines(*active).size());
    return counts;
}
