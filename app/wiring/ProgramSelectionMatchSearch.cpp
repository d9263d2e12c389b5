/*
 * Runs the match search over one paragraph, taking the text from the document's view marks and
 * adding the results to the same marks.
 */
#include "app/wiring/ProgramSelectionMatchSearch.h"

#include "document/DocumentSettings.h"
#include "document/EditOptions.h"
#include "document/view/DocumentViewMarks.h"
#include "editing/ViewMarksHost.h"
#include "foundation/text/CharClasses.h"
#include "sideboard/find/MarkSelectionMatches.h"

void ProgramSelectionMatchSearch::MarkSelectionMatches(TDoc &doc, int32_t par)
{
    TSelectionMatches &marks = ViewMarksOf(doc).Matches;
    TSelectionMatchOptions options;
    // Both options are read afresh for each paragraph, so a changed setting counts from the next
    // call.
    options.Exact = (GetEditOptions().EditFlags() & kEditFlagInstancesExact) != 0;
    options.ApostrophesArePunctuation =
        (GetDocumentSettings().Options().FlagsDOff & kFlagsDOffApostrophesArePunctuation) != 0;
    ::MarkSelectionMatches(doc, par, marks.Text, options, marks.Matches);
}
