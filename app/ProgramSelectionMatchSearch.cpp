/*
 * Finds the places that match the selected text and stores them in the document's view marks. Both
 * match options are read anew on each call, so a changed setting counts from the next search on.
 */
#include "app/ProgramSelectionMatchSearch.h"

#include "document/DocumentSettings.h"
#include "document/DocumentViewMarks.h"
#include "document/EditOptions.h"
#include "editing/ViewMarksHost.h"
#include "foundation/CharClasses.h"
#include "sideboard/MarkSelectionMatches.h"

void ProgramSelectionMatchSearch::MarkSelectionMatches(TDoc &doc, int32_t par)
{
    TSelectionMatches &marks = ViewMarksOf(doc).Matches;
    TSelectionMatchOptions options;
    options.Exact = (GetEditOptions().EditFlags() & kEditFlagInstancesExact) != 0;
    options.ApostrophesArePunctuation =
        (GetDocumentSettings().Options().FlagsDOff & kFlagsDOffApostrophesArePunctuation) != 0;
    ::MarkSelectionMatches(doc, par, marks.Text, options, marks.Matches);
}
