#include "app/ProgramSelectionMatchSearch.h"

#include "document/CharClasses.h"
#include "document/DocumentSettings.h"
#include "document/DocumentViewMarks.h"
#include "document/EditOptions.h"
#include "document/TCompoundFragment.h"
#include "editing/ViewMarksHost.h"
#include "sideboard/MarkSelectionMatches.h"

void ProgramSelectionMatchSearch::MarkSelectionMatches(TDoc &doc, int32_t par)
{
    TSelectionMatches &marks = ViewMarksOf(doc).Matches;
    TSelectionMatchOptions options;
    options.Exact = (GetEditOptions().EditFlags() & kEditFlagInstancesExact) != 0;
    options.ApostrophesArePunctuation =
        (GetDocumentSettings().Options().FlagsDOff & kFlagsDOffApostrophesArePunctuation) != 0;
    std::unique_ptr<TCompoundFragment> found = AcquireFragment();
    ::MarkSelectionMatches(doc, par, marks.Text, options, *found);
    if (!IsFragmentEmpty(found.get()))
        for (int32_t i = 0; i < found->Count(); ++i)
            marks.Matches.push_back(*found->GetRange(i));
    ReleaseFragment(std::move(found));
}
