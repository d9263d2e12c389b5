#pragma once
// The character and paragraph formatting words of the RTF writer: single attributes,
// paragraph records as differences, the paragraph format change with its \pard rule,
// and the format stack.
#include "document/TBorderSet.h"
#include "files/rtf/TRtfWriterState.h"

#include <cstdint>

// The colour's index in the used-colour list; 0 (automatic) for any other colour.
int32_t RtfColorIndex(const TRtfWriterState &state, int32_t color);
// The font-table number of the font for the code-page index; -1 when not in the table.
int32_t RtfFontNumber(const TRtfWriterState &state, int32_t font, int32_t codePageIndex);

void RtfWriteCharAttr(TRtfWriterState &state, int code, int32_t value);
// Whether a reader sees the two values of the attribute alike (font 0 is the default font).
bool RtfSameCharAttr(int code, int32_t a, int32_t b);
// Every set attribute in code order.
void RtfWriteSetCharAttrs(TRtfWriterState &state, const TCharAttrs &attrs);
// The fields of attrs that differ from reference; unset fields are never written.
void RtfWriteParAttrs(TRtfWriterState &state, const TParAttrs &attrs, const TParAttrs &reference);
// The side word, the style and, with a line, width, colour and (paragraph sides) spacing.
void RtfWriteBorderLine(TRtfWriterState &state, const TBorderLine &line, int32_t sideWord,
                        bool paragraphSide);
// Brings a reader from the current paragraph format to attrs; false when they are equal.
bool RtfWriteParFormatChange(TRtfWriterState &state, const TParAttrs &attrs);

void RtfPushFormat(TRtfWriterState &state);
// After a closing brace: brings the reader from the pushed state back to the current one.
void RtfPopFormat(TRtfWriterState &state);
// \pard\plain with the default font and size; the current formats become the defaults.
void RtfResetFormat(TRtfWriterState &state);

// What a reader of the output has reached, set aside while a story (a note, a header) is
// written in a group of its own, and given back at the end of the scope.
class RtfSavedWriting
{
public:
    explicit RtfSavedWriting(TRtfWriterState &state);
    ~RtfSavedWriting();
    RtfSavedWriting(const RtfSavedWriting &) = delete;
    RtfSavedWriting &operator=(const RtfSavedWriting &) = delete;

private:
    TRtfWriterState &state_;
    TCharAttrs chars_;
    TParAttrs par_;
    int32_t codePage_;
    TPar *paragraph_;
    int32_t index_;
};
