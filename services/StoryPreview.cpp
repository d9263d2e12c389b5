#include "services/StoryPreview.h"

#include "document/TDoc.h"
#include "document/TDocOpeningOptions.h"
#include "editing/paste/PasteServices.h"
#include "files/DocumentLoader.h"
#include "foundation/TMemory.h"
#include "services/files/TDocPreviewer.h"
#include "services/files/TFilePreviewPanel.h"

std::unique_ptr<TDoc> CopyStoryDocument(TDoc &doc, const TTextRange &range)
{
    TMemory rtf;
    if (!GetPasteLoaders().WriteRtf(doc, range, 0, rtf))
        return nullptr;
    std::unique_ptr<TDoc> copy = NewDocumentWithoutWindow();
    TDocOpeningOptions load;
    load.Init(rtf.Data(), rtf.Size());
    if (!LoadDocument(*copy, load))
        return nullptr;
    return copy;
}

void ProgramStoryPreview::ShowStoryPreview(TDoc &doc, const TTextRange &range)
{
    TDocPreviewer previewer;
    if (previewer.Adopt(CopyStoryDocument(doc, range)))
        ShowDocPreviewWindow(previewer);
}
