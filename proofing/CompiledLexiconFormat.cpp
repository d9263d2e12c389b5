/*
 * Decodes a compiled lexicon from memory into words with their corrections. The header is checked
 * first, then the zlib body is inflated to exactly the announced length and walked word by word.
 * Each entry is rebuilt from the one before it, so decoding runs strictly from the front and one
 * bad entry fails the whole lexicon.
 */
#include "proofing/CompiledLexiconFormat.h"

#include "foundation/archives/ZlibBlocks.h"
#include "platform/LittleEndianView.h"

namespace {

constexpr uint8_t kWordEnd = 0x7F;
// A byte up to this value at an entry's start is a prefix length; a greater one is already the
// suffix's first character.
constexpr uint8_t kMaxPrefixByte = 63;
constexpr char kCorrectionSeparator = '\t';

uint8_t Upper1252(uint8_t b)
{
    if (b >= 'a' && b <= 'z')
        return b - 32;
    // The accented letters lie 32 apart like the ASCII ones, except the division sign 0xF7, which
    // has no case.
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7)
        return b - 32;
    // These pairs lie outside the regular distance of 32.
    switch (b) {
    case 0x9A:
        return 0x8A;
    case 0x9C:
        return 0x8C;
    case 0x9E:
        return 0x8E;
    case 0xFF:
        return 0x9F;
    default:
        return b;
    }
}

uint8_t Lower1252(uint8_t b)
{
    if (b >= 'A' && b <= 'Z')
        return b + 32;
    if (b >= 0xC0 && b <= 0xDE && b != 0xD7)
        return b + 32;
    switch (b) {
    case 0x8A:
        return 0x9A;
    case 0x8C:
        return 0x9C;
    case 0x8E:
        return 0x9E;
    case 0x9F:
        return 0xFF;
    default:
        return b;
    }
}

// With split set, "teh", a tab and "the" give the word "teh" with the correction "the". Empty
// corrections are dropped.
CompiledLexiconWord SplitCorrections(const AnsiString &stored, bool split)
{
    CompiledLexiconWord word;
    if (!split) {
        word.Word = stored;
        return word;
    }
    size_t start = 0;
    bool first = true;
    while (true) {
        const size_t tab = stored.find(kCorrectionSeparator, start);
        const AnsiString part =
            stored.substr(start, tab == AnsiString::npos ? AnsiString::npos : tab - start);
        if (first)
            word.Word = part;
        else if (!part.empty())
            word.Corrections.push_back(part);
        first = false;
        if (tab == AnsiString::npos)
            return word;
        start = tab + 1;
    }
}

} // namespace

uint8_t ToggleCase1252(uint8_t byte)
{
    const uint8_t upper = Upper1252(byte);
    return upper != byte ? upper : Lower1252(byte);
}

bool HasCompiledLexiconMagic(std::string_view bytes)
{
    platform::LittleEndianView view(bytes);
    return view.Has(0, kCompiledLexiconHeaderSize) && view.U32(0) == kCompiledLexiconMagic;
}

std::optional<std::vector<CompiledLexiconWord>> DecodeCompiledLexicon(std::string_view bytes)
{
    if (!HasCompiledLexiconMagic(bytes))
        return std::nullopt;
    platform::LittleEndianView view(bytes);
    const uint32_t count = view.U32(4);
    const uint32_t bodyLength = view.U32(8);
    // The size cap is tested before storeSize * 2u + count is computed, which keeps that sum
    // within 32 bits.
    const uint32_t storeSize = view.U32(12);
    const bool split = view.U8(20) != 0;
    // Every word takes at least two store bytes and two body bytes (a byte and its
    // terminator), so a count beyond either is damage, not a reason to reserve room.
    if (storeSize > kMaxCompiledLexiconStore || count > storeSize / 2 || count > bodyLength / 2 ||
        bodyLength > storeSize * 2u + count)
        return std::nullopt;
    const std::optional<AnsiString> body =
        InflateBlock(bytes.substr(kCompiledLexiconHeaderSize), bodyLength);
    if (!body || body->size() != bodyLength)
        return std::nullopt;
    std::vector<CompiledLexiconWord> words;
    words.reserve(count);
    AnsiString previous;
    size_t used = 0; // store bytes, terminators included
    size_t at = 0;
    const std::string_view text(*body);
    while (words.size() < count) {
        if (at >= text.size())
            return std::nullopt;
        size_t prefix = 0;
        // The first word has no predecessor and so no prefix byte. After "walk", the bytes 4,
        // "ing", 0x7F give "walking".
        if (!words.empty() && static_cast<uint8_t>(text[at]) <= kMaxPrefixByte) {
            prefix = static_cast<uint8_t>(text[at]);
            ++at;
            if (prefix > previous.size())
                return std::nullopt;
        }
        // The suffix has at least one byte: the terminator is searched from its second.
        const size_t end = at + 1 <= text.size() ? text.find(static_cast<char>(kWordEnd), at + 1)
                                                 : AnsiString::npos;
        if (at >= text.size() || end == std::string_view::npos)
            return std::nullopt;
        AnsiString word = previous.substr(0, prefix);
        word.append(text.substr(at, end - at));
        at = end + 1;
        // A trailing zero byte means the first letter changes case. After "polish", the bytes 6,
        // 0, 0x7F give "Polish".
        if (!word.empty() && word.back() == '\0') {
            word.pop_back();
            if (!word.empty())
                word[0] = static_cast<char>(ToggleCase1252(static_cast<uint8_t>(word[0])));
        }
        used += word.size() + 1;
        if (used > storeSize)
            return std::nullopt;
        // Prefixes count over the stored form, tabs and corrections included, so it is kept before
        // the split.
        previous = word;
        words.push_back(SplitCorrections(word, split));
    }
    return words;
}
