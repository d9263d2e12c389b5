/*
 * Parses RTF text through the general document loader into a new windowless document, which is
 * freed again when loading fails, so callers never see a half-read one.
 */
#include "files/RtfTextDocument.h"

#include "document/TDoc.h"
#include "document/TDocOpeningOptions.h"
#include "files/DocumentLoader.h"

std::unique_ptr<TDoc> LoadRtfTextDocument(std::string_view rtf)
{
    std::unique_ptr<TDoc> doc = NewDocumentWithoutWindow();
    TDocOpeningOptions options;
    options.Init(reinterpret_cast<const uint8_t *>(rtf.data()), static_cast<int32_t>(rtf.size()));
    options.Format = dfRtf;
    if (!LoadDocument(*doc, options).Succeeded)
        return nullptr;
    return doc;
}
