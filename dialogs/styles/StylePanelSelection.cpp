/*
 * Searches the header or footer being edited, or else the body and notes, for paragraphs of one
 * style and collects them as ranges. Counting alone, or finding nothing, leaves the selection and
 * the caret as they were.
 */
#include "dialogs/styles/StylePanelSelection.h"

#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/TCompoundFragment.h"
#include "document/tables/TableQueries.h"
#include "editing/CaretPlacement.h"
#include "sideboard/ParagraphRanges.h"

int32_t SelectTextWithPanelStyle(TDoc &doc, int32_t style, bool countOnly)
{
    TTextRange scope{};
    if (!MakeEditedHeaderFooterRange(doc, scope))
        MakeBodyAndNotesRange(doc, scope);
    const auto carries = [&doc, style](int32_t par) {
        return doc.ParagraphAt(par)->Attrs().Style == style && !IsRowEndPar(doc, par);
    };
    TCompoundFragment fragment;
    const int32_t count = CollectParagraphRanges(doc, scope, carries, fragment);
    if (countOnly || count == 0)
        return count;
    SelectParagraphRanges(doc, fragment);
    // Needs an active range in the fragment, which is why a count of zero has returned above.
    doc.Caret = fragment.Active()->End;
    ShowPlacedCaret(doc);
    return count;
}
