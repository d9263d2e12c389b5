/*
 * Starts a comparison of formatting, or selects the fragments formatted like the current place and
 * tells the user how many there are. The command id is split into a font and a paragraph switch
 * for the search, and both paths finish by updating the UI.
 */
#include "app/commands/edit/SimilarFormattingCommands.h"

#include "app/core/DocumentFormOf.h"
#include "app/core/UIUpdate.h"
#include "editing/SimilarFormatting.h"
#include "embedded/UITextIds.h"
#include "foundation/MessageBox.h"
#include "foundation/text/UITextCatalogue.h"
#include "sideboard/reveal/RevealReport.h"

bool SimilarFormattingCommandCarried(TCommandId id)
{
    // The range test relies on the find commands having consecutive ids, from font to font and
    // paragraph.
    return (id >= kCmdFindSimilarFontFormatting &&
            id <= kCmdFindSimilarFontAndParagraphFormatting) ||
           id == kCmdCompareFormatting;
}

bool ExecuteSimilarFormattingCommand(TDoc &doc, TCommandId id)
{
    if (id == kCmdCompareFormatting) {
        StartComparingFormatting(doc);
        UpdateUINow();
        return true;
    }
    // Each switch is off only for the other's own command, so the combined one turns on both. Any
    // unrelated id would do so too, so ask SimilarFormattingCommandCarried first.
    const bool font = id != kCmdFindSimilarParagraphFormatting;
    const bool paragraph = id != kCmdFindSimilarFontFormatting;
    const int32_t found = SelectSimilarFormatting(doc, font, paragraph);
    if (found == 0) {
        ShowInfoMessage(GetUIText(kTextTheDocumentContainsNoFragmentsFormatted));
    } else {
        if (TDocForm *form = DocumentFormOf(doc)) {
            form->RecreateCaret();
            form->update();
        }
        ShowInfoMessageFmtInt(GetUIText(kTextSimilarlyFormattedFragmentsFound), found);
    }
    UpdateUINow();
    return true;
}
