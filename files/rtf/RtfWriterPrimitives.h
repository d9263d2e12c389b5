#pragma once
// The output primitives of the RTF writer: control words by keyword number, groups,
// escaped texts and picture bytes. Each leaves the save context's delimiter-pending flag
// as RTF needs it: after a control word, text must be separated by one space.
#include "files/rtf/TRtfWriterState.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <string_view>

// Byte for byte; the delimiter is then not pending, or pending with the second variant.
void RtfWriteLiteral(TRtfWriterState &state, std::string_view text);
void RtfWriteLiteralPending(TRtfWriterState &state, std::string_view text);
void RtfWriteWord(TRtfWriterState &state, int32_t word);
void RtfOpenGroupWord(TRtfWriterState &state, int32_t word);
// "{\*" and the word.
void RtfOpenDestination(TRtfWriterState &state, int32_t word);
void RtfCloseGroup(TRtfWriterState &state);
// The word, with 0 appended for the value 0.
void RtfWriteToggle(TRtfWriterState &state, int32_t word, int32_t value);
void RtfWriteWordInt(TRtfWriterState &state, int32_t word, int32_t value);
void RtfWriteIntGroup(TRtfWriterState &state, int32_t word, int32_t value);
// \u with the unit as a signed 16-bit value.
void RtfWriteUnicodeChar(TRtfWriterState &state, char16_t unit);
void RtfWriteHexByte(TRtfWriterState &state, uint8_t byte);
// One character of text below 128 that needs no escape, after a space when pending.
void RtfWriteTextChar(TRtfWriterState &state, char ch);

// Names, field instructions, list level texts, info texts.
void RtfWriteEscapedText(TRtfWriterState &state, std::string_view text);
void RtfWriteEscapedText(TRtfWriterState &state, std::u16string_view text);
// {\word text}; a UTF-16 text with units above 127 takes the \upr form. Empty: nothing.
void RtfWriteTextGroup(TRtfWriterState &state, int32_t word, std::u16string_view text);
// {\*\word text} in wide escaping; nothing for an empty text.
void RtfWriteStarTextGroup(TRtfWriterState &state, int32_t word, std::u16string_view text);
// Hexadecimal digits, or \bin and the raw bytes while the raw picture depth is above 0.
void RtfWriteBinaryData(TRtfWriterState &state, const uint8_t *data, int32_t n);

// Program-wide: while above 0, picture bytes are written raw with \bin.
int32_t &RawPictureDepth();
