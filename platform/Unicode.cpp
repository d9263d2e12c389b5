/*
 * Converts text between UTF-8 and UTF-16 one code point at a time. Towards UTF-16, DecodeUtf8
 * takes a sequence off the input and AppendCodePoint adds one or two units. Towards UTF-8, a unit
 * or surrogate pair becomes a code point, and EncodeUtf8 writes its bytes into a buffer made for
 * the longest result and trimmed at the end.
 */
#include "platform/Unicode.h"

#include <cstdint>

namespace platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendCodePoint(WideString &out, char32_t cp)
{
    if (cp >= 0x10000) {
        // U+1F600 leaves 0xF600 here: the top ten bits give 0xD83D and the low ten give 0xDE00.
        cp -= 0x10000;
        out.push_back(static_cast<WideChar>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<WideChar>(0xDC00 + (cp & 0x3FF)));
    } else {
        out.push_back(static_cast<WideChar>(cp));
    }
}

// Writes the code point's UTF-8 bytes at out; gives the position after them.
char *EncodeUtf8(char *out, char32_t cp)
{
    if (cp < 0x80) {
        *out++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *out++ = static_cast<char>(0xC0 | (cp >> 6));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (cp >> 12));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (cp >> 18));
        *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

// Decodes one sequence at s[i], advancing i; rejects overlong forms and surrogates.
char32_t DecodeUtf8(std::string_view s, size_t &i)
{
    auto lead = static_cast<uint8_t>(s[i++]);
    if (lead < 0x80)
        return lead;
    int extra;
    char32_t cp, minimum;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {
        return kReplacement;
    }
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed, so it is decoded afresh: E2 41 gives
        // U+FFFD and then "A".
        if (i >= s.size() || (static_cast<uint8_t>(s[i]) & 0xC0) != 0x80)
            return kReplacement;
        cp = (cp << 6) | (static_cast<uint8_t>(s[i++]) & 0x3F);
    }
    // The minimum catches overlong forms: C0 80 decodes to 0, which is below 0x80.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return kReplacement;
    return cp;
}

} // namespace

WideString Utf8ToWide(std::string_view utf8)
{
    WideString out;
    // One unit per byte is enough: each unit uses up at least one byte, and a pair uses four.
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();)
        AppendCodePoint(out, DecodeUtf8(utf8, i));
    return out;
}

AnsiString WideToUtf8(std::u16string_view wide)
{
    // Writers convert whole documents through here, so the bytes are written into room
    // sized once: at most three per UTF-16 unit (a surrogate pair makes four of two).
    constexpr size_t kMaxBytesPerUnit = 3;
    AnsiString out(wide.size() * kMaxBytesPerUnit, '\0');
    char *end = out.data();
    for (size_t i = 0; i < wide.size(); ++i) {
        char32_t c = wide[i];
        if (c < 0x80) {
            *end++ = static_cast<char>(c);
            continue;
        }
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 &&
            wide[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (wide[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // A lone surrogate, also a high one at the end of the text, becomes U+FFFD, whose
            // three bytes still fit the room for one unit.
            c = kReplacement;
        }
        end = EncodeUtf8(end, c);
    }
    out.resize(static_cast<size_t>(end - out.data()));
    return out;
}

} // namespace platform
