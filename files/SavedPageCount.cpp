/*
 * Paginates a print-layout document to its end, then copies the resulting page count into its
 * properties.
 */
#include "files/SavedPageCount.h"

#include "document/DocumentLayout.h"
#include "document/TDoc.h"

void RecordLaidOutPageCount(TDoc &doc)
{
    if (!HasDocumentLayout() || doc.ViewMode() != vmPrintLayout)
        return;
    GetLayoutRebuild().PaginateAll(doc);
    doc.Properties.Pages = GetPageQueries().PageCount(doc);
}
