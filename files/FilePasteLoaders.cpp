/*
 * Each method fills one options object, hands it with the document to LoadDocument or
 * SaveDocument, and reduces the outcome to a bool, so the message in FileResult is dropped. The
 * load methods also read results back from that options object after the call. The write methods
 * direct the saving driver into the caller's TMemory instead of a file.
 */
#include "files/FilePasteLoaders.h"

#include "files/DocumentLoader.h"
#include "files/LoadStateFlags.h"
#include "files/SavingDriver.h"
#include "files/text/TextEncodings.h"
#include "foundation/TMemory.h"

#include <limits>

bool FilePasteLoaders::LoadBytes(TDoc &doc, std::string_view bytes, int32_t format,
                                 TDoc &pasteTarget, int32_t &paragraphs)
{
    // The options take the length as int32_t, so a larger block is refused before the cast could
    // wrap it; empty content fails here too.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        return false;
    TDocOpeningOptions options;
    options.Init(reinterpret_cast<const uint8_t *>(bytes.data()),
                 static_cast<int32_t>(bytes.size()));
    options.Format = format;
    options.PasteTarget = &pasteTarget;
    // On only for plain text, and cleared after the load so that it does not outlast this call.
    doc.SetStateFlag(sfClipboardUnicode, format == dfText);
    doc.SetStateFlag(sfAskNoQuestions, true);
    const FileResult result = LoadDocument(doc, options);
    doc.SetStateFlag(sfClipboardUnicode, false);
    paragraphs = options.ParagraphsRead;
    return result.Succeeded;
}

bool FilePasteLoaders::LoadFile(TDoc &doc, const WideString &fileName, int32_t &format,
                                int32_t &paragraphs)
{
    TDocOpeningOptions options;
    options.FileName = fileName;
    options.Format = format;
    doc.SetStateFlag(sfAskNoQuestions, true);
    const FileResult result = LoadDocument(doc, options);
    format = options.Format;
    paragraphs = options.ParagraphsRead;
    return result.Succeeded;
}

bool FilePasteLoaders::WriteRtf(TDoc &doc, const TTextRange &range, uint8_t flags, TMemory &out)
{
    TDocSavingOptions options;
    options.Target = kSaveToMemory;
    options.Format = dfRtf;
    options.Range = range;
    // The copy flag is added to whatever the caller passed. A save that succeeds but leaves the
    // buffer empty still returns false.
    options.Flags = static_cast<uint8_t>(flags | SaveFlagCopy);
    options.TargetBuffer = &out;
    return SaveDocument(doc, options).Succeeded && out.Size() > 0;
}

bool FilePasteLoaders::WriteUnicodeText(TDoc &doc, const TTextRange &range, uint8_t lineEnds,
                                        TMemory &out)
{
    TDocSavingOptions options;
    options.Target = kSaveToMemory;
    options.Format = dfText;
    options.TextEncoding = teUtf16LittleEndian;
    options.LineEndStyle = lineEnds;
    options.Range = range;
    options.Flags = SaveFlagCopy;
    options.TargetBuffer = &out;
    return SaveDocument(doc, options).Succeeded && out.Size() > 0;
}
