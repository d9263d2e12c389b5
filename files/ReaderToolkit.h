#pragma once
// The small routines that every format reader uses to consume input and build paragraphs.
#include "files/ReaderFailure.h"
#include "files/TLoadContext.h"
#include "platform/StringTypes.h"

#include <cstdint>

// Bytes read in one refill, and the distance of the refill mark from the end of the data.
constexpr int32_t kLoaderChunkSize = 32768;
constexpr int32_t kLoaderLookAhead = 64;

// A read of the source failed; the context records it for the loading driver's message.
class LoaderReadError : public ReaderFailure
{
public:
    using ReaderFailure::ReaderFailure;
};

// Moves the unread bytes to the buffer start and reads up to 32,768 more.
void LoaderFillBuffer(TLoadContext &context);
inline void LoaderRefillIfNeeded(TLoadContext &context)
{
    if (context.ReadPos > context.RefillMark)
        LoaderFillBuffer(context);
}

// Leading bytes of data, at most length, that are plain RTF text.
int32_t CountPlainRtfBytes(const uint8_t *data, int32_t length);

// Unit 0 and 1 never enter paragraph text.
void LoaderAppendChar(uint16_t unit, TLoadContext &context);
void LoaderAppendText(std::u16string_view text, TLoadContext &context);
void LoaderAppendSpecialChar(uint8_t kind, TLoadContext &context);
// Whether the codes at the start of the paragraph hold the field's begin.
bool LoaderParHasField(const TPar &par, ObjectHandle field);
// Ends every open field after the first keep, most recent first, in the paragraph being
// read.
void LoaderCloseOpenFields(TLoadContext &context, size_t keep = 0);
// Table cells: the paragraph mark that ends the paragraph (behind the field ends after
// it) becomes a cell end, appended when there is none; from icCellEnd to icSpecialChar
// the cell end becomes a paragraph mark again.
void LoaderSwapEndCode(TPar &par, uint8_t from, uint8_t to);
// A floating shape of the document anchored in the paragraph being read: a kind-7 field
// that carries it.
void LoaderAnchorFloatingShape(ObjectHandle shape, TLoadContext &context);

// The language identifier stored for a language number read from a file.
int32_t NormalizeLanguageId(int32_t n);
