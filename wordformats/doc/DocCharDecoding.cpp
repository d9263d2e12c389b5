/*
 * Decodes one character and reports its byte count, by which a caller can step through the text.
 */
#include "wordformats/doc/DocCharDecoding.h"

#include "platform/LittleEndian.h"

namespace {

constexpr uint8_t kFirstHighByte = 0x80;

} // namespace

char16_t DocDecodeChar(RtfTextDecoder &decoder, int32_t codePage, std::string_view bytes, size_t i,
                       bool unicode, size_t &length)
{
    if (unicode) {
        length = 2;
        return platform::ReadLittleEndian16(bytes.data() + i);
    }
    const auto b = static_cast<uint8_t>(bytes[i]);
    length = 1;
    if (b < kFirstHighByte)
        return b;
    if (IsDoubleByteCodePage(codePage) && IsLeadByte(codePage, b) && i + 1 < bytes.size()) {
        WideString pair;
        decoder.Decode(codePage, bytes.substr(i, 2), pair);
        // A pair counts only if it gives exactly one UTF-16 unit; otherwise the lead byte is
        // decoded alone and the next byte stands for itself.
        if (pair.size() == 1) {
            length = 2;
            return pair[0];
        }
    }
    return decoder.DecodeByte(codePage, b);
}
