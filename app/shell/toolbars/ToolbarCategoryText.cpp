/*
 * Chooses the text that names a toolbar: its plain type name or a text with counts from the
 * selection. GatherCategoryCounts reads the counts from the active document and
 * ToolbarCategoryText puts them into words. The apply flag joins the two steps: while it is false,
 * the counts are ignored and the type name is used.
 */
#include "app/shell/toolbars/ToolbarCategoryText.h"

#include "app/core/EnabledRuleContext.h"
#include "document/shapes/SelectedPictures.h"
#include "editing/DropCapOperations.h"
#include "editing/fields/HyperlinkOperations.h"
#include "editing/notes/NoteNavigation.h"
#include "embedded/UITextIds.h"
#include "foundation/text/TextArgs.h"
#include "foundation/text/UITextCatalogue.h"

#include <string>

namespace {

// These must equal the toolbar type numbers that callers pass in, because the same number is also
// added to the first type name's text id below.
constexpr int kHyperlinkToolbar = 11;
constexpr int kBulletedListToolbar = 16;
constexpr int kNumberedListToolbar = 17;
constexpr int kPictureToolbar = 20;
constexpr int kHorizontalLineToolbar = 21;
constexpr int kFootnoteToolbar = 22;
constexpr int kEndnoteToolbar = 23;
constexpr int kNotesToolbar = 24;
constexpr int kDropCapToolbar = 28;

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
        // A case that breaks out falls through to the plain type name at the end. With three
        // pictures selected the counting text is returned; with one, or none, the toolbar keeps
        // its ordinary name.
        switch (type) {
        case kHyperlinkToolbar:
            if (Several(c.hyperlinks))
                return Counted(kTextHyperlinks2261, c.hyperlinks);
            break;
        case kBulletedListToolbar:
            if (c.outlineList)
                return GetUIText(kTextBulletedOutlineList);
            break;
        case kNumberedListToolbar:
            if (c.outlineList)
                return GetUIText(kTextNumberedOutlineList);
            break;
        case kPictureToolbar:
            if (Several(c.pictures))
                return Counted(kTextPictures, c.pictures);
            break;
        case kHorizontalLineToolbar:
            if (Several(c.horizontalLines))
                return Counted(kTextHorizontalLines2265, c.horizontalLines);
            break;
        case kFootnoteToolbar:
            if (Several(c.footnotes))
                return Counted(kTextFootnotes, c.footnotes);
            break;
        case kEndnoteToolbar:
            if (Several(c.endnotes))
                return Counted(kTextEndnotes, c.endnotes);
            break;
        case kNotesToolbar:
            // Unlike the other cases this one has no threshold: both numbers are shown even when
            // they are 0 or 1.
            return FormatUIText(kTextFootnotesEndnotes2268,
                                {Count(c.footnotes), Count(c.endnotes)});
        case kDropCapToolbar:
            if (Several(c.dropCaps))
                return Counted(kTextDropCaps2269, c.dropCaps);
            break;
        default:
            break;
        }
    }
    // The toolbar type names follow one another in type order.
    return GetUIText(kTextFile + type);
}

TCategoryCounts GatherCategoryCounts(TDoc *active, bool customizing)
{
    TCategoryCounts counts;
    counts.apply = active != nullptr && !customizing;
    // Leaves before the document is dereferenced, since it may be null here; the counts stay 0.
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
