/*
 * Turns control words, groups, escaped text and binary data into bytes for the save context. The
 * functions share the context's DelimiterPending flag. A control word sets it, and digits that
 * extend the word leave it set; text written as itself then puts out the one space that ends the
 * word. Braces, control symbols and hex escapes need no space, so they clear the flag.
 * RtfWriteLiteral doesn't look at the flag, so a literal that starts with a letter or digit after
 * a word has to bring its own space.
 */
#include "files/rtf/RtfWriterPrimitives.h"

#include "files/WriterToolkit.h"
#include "files/rtf/RtfControlWords.h"
#include "platform/CodePage.h"

#include <string>

namespace {

void Put(TRtfWriterState &state, std::string_view bytes)
{
    SaverWriteBytes(bytes.data(), static_cast<int32_t>(bytes.size()), state.Context);
}

void PutWord(TRtfWriterState &state, std::string_view lead, int32_t word)
{
    Put(state, lead);
    Put(state, RtfControlWords[word]);
    state.Context.DelimiterPending = true;
}

// A character of the escaping table that is written as itself or as a control symbol.
void WriteAsciiUnit(TRtfWriterState &state, char16_t unit)
{
    // These three characters are RTF syntax, so they go out as control symbols. A symbol ends with
    // its own character and needs no space after it.
    if (unit == '\\' || unit == '{' || unit == '}') {
        const char symbol[2] = {'\\', static_cast<char>(unit)};
        Put(state, std::string_view(symbol, 2));
        state.Context.DelimiterPending = false;
    } else if (unit == '\t' && !state.ListTable) {
        // The literal holds the space that ends \tab, so nothing is pending afterwards. While
        // ListTable is set, a tab falls through to the hex branch and becomes \'09.
        RtfWriteLiteral(state, "\\tab ");
    } else if (unit < 32) {
        RtfWriteHexByte(state, static_cast<uint8_t>(unit));
    } else {
        RtfWriteTextChar(state, static_cast<char>(unit));
    }
}

void WriteRawByte(TRtfWriterState &state, uint8_t byte)
{
    if (state.Context.DelimiterPending)
        Put(state, " ");
    SaverWriteByte(byte, state.Context);
}

bool IsAscii(std::u16string_view text)
{
    for (char16_t unit : text)
        if (unit > 127)
            return false;
    return true;
}

void WriteHexDigits(TRtfWriterState &state, const uint8_t *data, int32_t n)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string chunk;
    // Digits are gathered for 32768 bytes at a time, so the buffer holds at most 65536 characters
    // however large the picture is.
    constexpr int32_t chunkBytes = 32768;
    for (int32_t at = 0; at < n; at += chunkBytes) {
        chunk.clear();
        for (int32_t i = at; i < n && i < at + chunkBytes; ++i) {
            chunk.push_back(digits[data[i] >> 4]);
            chunk.push_back(digits[data[i] & 15]);
        }
        Put(state, chunk);
    }
    state.Context.DelimiterPending = false;
}

} // namespace

int32_t &RawPictureDepth()
{
    // Callers raise and lower the depth through the reference; a count instead of a flag lets such
    // stretches nest.
    static int32_t depth = 0;
    return depth;
}

void RtfWriteLiteral(TRtfWriterState &state, std::string_view text)
{
    Put(state, text);
    state.Context.DelimiterPending = false;
}

void RtfWriteLiteralPending(TRtfWriterState &state, std::string_view text)
{
    Put(state, text);
    state.Context.DelimiterPending = true;
}

void RtfWriteWord(TRtfWriterState &state, int32_t word)
{
    PutWord(state, "\\", word);
}

void RtfOpenGroupWord(TRtfWriterState &state, int32_t word)
{
    PutWord(state, "{\\", word);
}

void RtfOpenDestination(TRtfWriterState &state, int32_t word)
{
    PutWord(state, "{\\*\\", word);
}

void RtfCloseGroup(TRtfWriterState &state)
{
    RtfWriteLiteral(state, "}");
}

void RtfWriteToggle(TRtfWriterState &state, int32_t word, int32_t value)
{
    RtfWriteWord(state, word);
    // The digit has to touch the word: \b0 switches bold off, while a bare \b switches it on. A
    // nonzero value isn't written out.
    if (value == 0)
        RtfWriteLiteralPending(state, "0");
}

void RtfWriteWordInt(TRtfWriterState &state, int32_t word, int32_t value)
{
    RtfWriteWord(state, word);
    // The number joins the word without a space and leaves the delimiter pending: after \fs24 a
    // text starting with 5 would otherwise read as \fs245.
    RtfWriteLiteralPending(state, std::to_string(value));
}

void RtfWriteIntGroup(TRtfWriterState &state, int32_t word, int32_t value)
{
    RtfOpenGroupWord(state, word);
    RtfWriteLiteralPending(state, std::to_string(value));
    RtfCloseGroup(state);
}

void RtfWriteUnicodeChar(TRtfWriterState &state, char16_t unit)
{
    RtfWriteWordInt(state, RtfKeyword("u"), static_cast<int16_t>(unit));
}

void RtfWriteHexByte(TRtfWriterState &state, uint8_t byte)
{
    static constexpr char digits[] = "0123456789abcdef";
    const char text[4] = {'\\', '\'', digits[byte >> 4], digits[byte & 15]};
    RtfWriteLiteral(state, std::string_view(text, 4));
}

void RtfWriteTextChar(TRtfWriterState &state, char ch)
{
    // Without the space a letter would extend the word: \b followed by the text "old" would read
    // as \bold.
    if (state.Context.DelimiterPending)
        Put(state, " ");
    SaverWriteByte(static_cast<uint8_t>(ch), state.Context);
}

void RtfWriteEscapedText(TRtfWriterState &state, std::string_view text)
{
    for (char ch : text) {
        // The cast comes before the comparison because plain char may be signed, and a byte such
        // as 0xE9 would then count as below 128.
        const auto byte = static_cast<uint8_t>(ch);
        if (byte < 128)
            WriteAsciiUnit(state, byte);
        else if (state.Compact)
            WriteRawByte(state, byte);
        else
            RtfWriteHexByte(state, byte);
    }
}

void RtfWriteEscapedText(TRtfWriterState &state, std::u16string_view text)
{
    for (char16_t unit : text) {
        if (unit < 128)
            WriteAsciiUnit(state, unit);
        else
            RtfWriteUnicodeChar(state, unit);
    }
}

void RtfWriteTextGroup(TRtfWriterState &state, int32_t word, std::u16string_view text)
{
    if (text.empty())
        return;
    const bool ascii = IsAscii(text);
    if (!ascii)
        RtfOpenGroupWord(state, RtfKeyword("upr"));
    RtfOpenGroupWord(state, word);
    RtfWriteLiteral(state, " ");
    if (ascii) {
        RtfWriteEscapedText(state, text);
        RtfCloseGroup(state);
        return;
    }
    RtfWriteEscapedText(state, platform::WideToCodePage(1252, text).value_or(""));
    RtfCloseGroup(state);
    RtfOpenDestination(state, RtfKeyword("ud"));
    RtfOpenGroupWord(state, word);
    RtfWriteLiteral(state, " ");
    RtfWriteEscapedText(state, text);
    RtfWriteLiteral(state, "}}}");
}

void RtfWriteStarTextGroup(TRtfWriterState &state, int32_t word, std::u16string_view text)
{
    if (text.empty())
        return;
    RtfOpenDestination(state, word);
    RtfWriteLiteral(state, " ");
    RtfWriteEscapedText(state, text);
    RtfCloseGroup(state);
}

void RtfWriteBinaryData(TRtfWriterState &state, const uint8_t *data, int32_t n)
{
    if (RawPictureDepth() <= 0) {
        WriteHexDigits(state, data, n);
        return;
    }
    RtfWriteWordInt(state, RtfKeyword("bin"), n);
    // Exactly one space may stand between the count and the data, because the reader takes the n
    // bytes right after it.
    RtfWriteLiteral(state, " ");
    SaverWriteBytes(data, n, state.Context);
    state.Context.DelimiterPending = false;
}
