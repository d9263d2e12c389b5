// The Sections page's "View/Edit" link of a header or footer: editing starts on the first
// page that shows it; a text that no page shows can only be previewed.
#include "dialogs/board/SectionPanelModel.h"
#include "dialogs/board/StoryPreviewHost.h"
#include "embedded/UITextIds.h"

#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/TSection.h"
#include "document/fields/DocumentFields.h"
#include "editing/sections/HeaderFooterEditing.h"
#include "embedded/CommandIds.h"
#include "foundation/MessageBox.h"
#include "foundation/MessageBoxTables.h"
#include "foundation/ModalResult.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/TextArgs.h"
#include "layout/PageHeadersFooters.h"

#include <string>

namespace {

constexpr int32_t kPreviewStoryEntry = 37;
// View/Flags: the white space between pages is hidden.
constexpr int32_t kViewFlagWhiteSpaceHidden = 0x8;

// More than blanks between the text's delimiters.
bool HasContent(TDoc &doc, const TTextRange &range)
{
    for (int32_t par = range.Start.Par; par <= range.End.Par; ++par) {
        const TPar &p = *doc.ParagraphAt(par);
        const int32_t from = par == range.Start.Par ? range.Start.Offset : 0;
        const int32_t to = par == range.End.Par ? range.End.Offset : p.Length();
        for (int32_t at = from; at < to; ++at)
            if (p.CharAt(at) > u' ')
                return true;
    }
    return false;
}

} // namespace

void TSectionPanelModel::ViewHeaderFooter(TDoc &doc, int32_t section, int32_t kind) const
{
    const ObjectHandle field = doc.Sections()[size_t(section)]->HeaderFooter[kind];
    if (field == kNoHandle)
        return;
    if (doc.EditedHeaderFooter != kNoHandle) {
        const bool same = doc.EditedHeaderFooter == field;
        EditHeaderFooter(doc, kNoHandle, 0, nullptr);
        if (same)
            return;
    }
    const uint8_t view = doc.ViewMode();
    if (view != vmPrintLayout)
        doc.SetViewMode(vmPrintLayout);
    if (const int32_t page = FirstPageShowingHeaderFooter(doc, field); page >= 0) {
        if ((GetOptionsHolder().View.Flags & kViewFlagWhiteSpaceHidden) != 0 && ExecuteCommand)
            ExecuteCommand(kCmdHideShowWhiteSpace);
        EditHeaderFooter(doc, field, page, nullptr);
        return;
    }
    if (view != vmPrintLayout)
        doc.SetViewMode(view);
    TTextRange range;
    if (!GetFieldRange(doc, field, range))
        return;
    const AnsiString what = IsFooterSlot(kind) ? "footer" : "header";
    const std::vector<AnsiString> args{what, std::to_string(section + 1), what};
    if (!HasContent(doc, range)) {
        ShowMessageBox(FormatUIText(kTextCurrentlyNoneOfTheDocumentPages2222, args), mtInformation,
                       mbSetOK);
        return;
    }
    // A section that runs on from the previous one on the same page has no page of its own
    // to show the text on: there is nothing to explain.
    const bool continuous =
        section > 0 && doc.Sections()[size_t(section) - 1]->Format.BreakFlag == sbContinuous;
    if (!continuous &&
        ShowMessageBoxOnce(FormatUIText(kTextCurrentlyNoneOfTheDocumentPages2035, args),
                           mtConfirmation, kPreviewStoryEntry) != mrYes)
        return;
    StoryPreviewHostSlot().Get().ShowStoryPreview(doc, range);
}
