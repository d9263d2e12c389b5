#include "services/dispatcher/OpenDocumentsPictureRelease.h"

#include "document/shapes/TShape.h"
#include "services/dispatcher/TDocDispatcher.h"

#include <vector>

bool OpenDocumentsPictureRelease::ReleasePictureMemory(const TShape &drawn)
{
    std::vector<TDoc *> documents;
    const TDocDispatcher &dispatcher = GetDocDispatcher();
    for (int32_t i = 0; i < dispatcher.DocumentCount(); ++i)
        documents.push_back(dispatcher.Document(i));
    // A document being built (a preview, a reader's scratch copy) is not listed yet.
    if (std::find(documents.begin(), documents.end(), drawn.Owner()) == documents.end())
        documents.push_back(drawn.Owner());
    return ReleaseLeastDrawnPicture(drawn, documents);
}
