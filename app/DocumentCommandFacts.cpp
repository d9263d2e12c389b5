#include "app/DocumentCommandFacts.h"

#include "document/SelectionQueries.h"
#include "document/TDoc.h"

DocumentCommandFacts::DocumentCommandFacts(std::function<int32_t()> openDocumentCount)
    : openDocumentCount_(std::move(openDocumentCount))
{
}

bool DocumentCommandFacts::HasSelection(const TDoc &doc) const
{
    return ::HasSelection(doc);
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
    return openDocumentCount_ ? openDocumentCount_() : 0;
}
