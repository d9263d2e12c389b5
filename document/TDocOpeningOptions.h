#pragma once
// What loading a document takes: a file or a memory buffer, and the format to read it as.
#include "document/TDocFormat.h"
#include "platform/StringTypes.h"

#include <cstdint>

class TDoc;

struct TDocOpeningOptions
{
    uint8_t Source = 0;     // 0 the file named by FileName, otherwise Buffer
    int32_t Format = dfRtf; // above dfText: detect; the loader writes back what it read,
                            // or -1 when loading failed
    WideString FileName;
    const uint8_t *Buffer = nullptr;
    int32_t BufferLength = 0;
    int32_t ParagraphsRead = 0; // of the main text, written by the loader
    // Written by the loader: the file opened read-only because writing it was refused for
    // lack of rights, though its mode lets someone write it.
    bool WritingDenied = false;
    // The document a paste inserts the loaded content into; readers that fit content to
    // its place (HTML) take its format and room from it.
    TDoc *PasteTarget = nullptr;

    // Loading RTF from length bytes at buffer.
    void Init(const uint8_t *buffer, int32_t length);
};
