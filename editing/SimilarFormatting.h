#pragma once
// Similar formatting: the formatting report of a fragment (which attribute values and
// special characters stand where, and the tables, fields, anchored shapes and broken
// references in it), and the commands that select every stretch of the document
// formatted like the selection.
#include <cstdint>

class TDoc;
class TCompoundFragment;

struct TRevealOptions
{
    // Without a selection the caret's format stands for the text's unless this is set.
    bool ActualFormat = false;
    // Only attributes that differ from the paragraph's style, held apart per style.
    bool StyleDifferences = false;
};

// Fills the document's formatting report (FormattingReportOf) for the fragment, unless it is the
// fragment last reported.
void CollectSimilarlyFormatted(TDoc &doc, const TCompoundFragment &fragment,
                               const TRevealOptions &options);
// Forgets the fragment last reported, so the next report is made afresh.
void ForgetReportedFragment(TDoc &doc);

// Selects every stretch of the whole text (or of the header or footer being edited) with
// the selection's set font attributes, paragraph attributes or both. Returns the number
// of ranges selected; 0 when there is no match or only the selection itself matches,
// and then the selection is unchanged.
int32_t SelectSimilarFormatting(TDoc &doc, bool font, bool paragraph);
