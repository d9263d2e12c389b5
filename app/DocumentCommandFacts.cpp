/*
 * Answers questions about a document's selection, history and view, and about the open documents
 * as a group. Each answer is read afresh when asked, so nothing has to be kept in step with the
 * documents. The selection questions test for a selection first and give false or 0 without one.
 */
#include "app/DocumentCommandFacts.h"

#include "app/DocumentSession.h"
#include "app/EditCommands.h"
#include "app/FileCommands.h"
#include "document/TCompoundFragment.h"
#include "document/TableQueries.h"

#include "document/SelectionQueries.h"
#include "document/TDoc.h"

bool DocumentCommandFacts::HasSelection(const TDoc &doc) const
{
    // The leading :: reaches the free function; without it the method would call itself.
    return ::HasSelection(doc);
}

int32_t DocumentCommandFacts::SelectedRanges(const TDoc &doc) const
{
    return ::HasSelection(doc) ? doc.Selection().Count() : 0;
}

bool DocumentCommandFacts::SelectionInOneParagraph(const TDoc &doc) const
{
    if (!::HasSelection(doc))
        return false;
    TTextRange span;
    GetFragmentSpan(doc.Selection(), span);
    // Only the paragraph indexes of the two ends are compared; where the ends lie within the
    // paragraph does not matter.
    return span.Start.Par == span.End.Par;
}

bool DocumentCommandFacts::SelectionHasTables(const TDoc &doc) const
{
    if (!::HasSelection(doc))
        return false;
    TTextRange span;
    GetFragmentSpan(doc.Selection(), span);
    // Both ends are included: a span from paragraph 3 to 5 tests 3, 4 and 5, and stops at the
    // first one in a table.
    for (int32_t par = span.Start.Par; par <= span.End.Par; ++par)
        if (IsParInTable(doc, par))
            return true;
    return false;
}

bool DocumentCommandFacts::PrintPreview(const TDoc &doc) const
{
    return doc.PrintPreview();
}

int32_t DocumentCommandFacts::ViewMode(const TDoc &doc) const
{
    return doc.ViewMode();
}

bool DocumentCommandFacts::ModifiedOrNeverSaved(const TDoc &doc) const
{
    return doc.IsModifiedOrUntitled();
}

bool DocumentCommandFacts::CanUndo(const TDoc &doc) const
{
    return doc.History().UndoEntry() != nullptr;
}

bool DocumentCommandFacts::CanRedo(const TDoc &doc) const
{
    return doc.History().RedoEntry() != nullptr;
}

int32_t DocumentCommandFacts::OpenDocumentCount() const
{
    return ::OpenDocumentCount();
}

bool DocumentCommandFacts::CommandCarried(TCommandId id) const
{
    // An id outside every band gives an empty optional, which equals neither band below, so it
    // reports true just as the other bands do.
    const std::optional<TCommandBand> band = CommandBandOf(id);
    if (band == cbFile)
        return FileCommandCarried(id);
    if (band == cbEdit)
        return EditCommandCarried(id);
    return true;
}

bool DocumentCommandFacts::AnyDocumentNeedsSaving() const
{
    // One modified or untitled document is enough; with none open the answer is false.
    for (const TDoc *doc : OpenDocumentList())
        if (doc->IsModifiedOrUntitled())
            return true;
    return false;
}
