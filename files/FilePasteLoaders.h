#pragma once
// The readers and writers as the paste operation reaches them: content bytes and files
// loaded into a temporary document by the loading driver, ranges written as RTF by the
// saving driver into memory.
#include "editing/paste/PasteServices.h"

class FilePasteLoaders : public PasteLoaders
{
public:
    bool LoadBytes(TDoc &doc, std::string_view bytes, int32_t format, TDoc &pasteTarget,
                   int32_t &paragraphs) override;
    bool LoadFile(TDoc &doc, const WideString &fileName, int32_t &format,
                  int32_t &paragraphs) override;
    bool WriteRtf(TDoc &doc, const TTextRange &range, uint8_t flags, TMemory &out) override;
    bool WriteUnicodeText(TDoc &doc, const TTextRange &range, uint8_t lineEnds,
                          TMemory &out) override;
};
