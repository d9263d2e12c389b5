/*
 * Converts XML text from UTF-8 to UTF-16 and back. For reading, XmlDecodeText enlarges the target
 * to the worst case, lets its helpers write through a raw pointer that each returns advanced, and
 * cuts the string where the writing ended. For writing, XmlAppendEscaped copies runs of plain
 * ASCII whole and handles the unit that ends a run by itself. Malformed input stops neither
 * direction.
 */
#include "files/xml/XmlText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr char16_t kReplacement = 0xFFFD;
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kFirstSpace = 0x20; // references below this give nothing
constexpr size_t kMaxHexDigits = 8;
constexpr size_t kMaxDecimalDigits = 10;

bool IsContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// Writes a code point as one unit or a surrogate pair; returns the end.
char16_t *PutCodePoint(char16_t *out, char32_t code)
{
    if (code < kFirstSupplementary) {
        *out++ = static_cast<char16_t>(code);
        return out;
    }
    // U+1F600 leaves 0xF600 here: the upper ten bits, 0x3D, give 0xD83D and the lower ten, 0x200,
    // give 0xDE00.
    code -= kFirstSupplementary;
    *out++ = static_cast<char16_t>(0xD800 + (code >> 10));
    *out++ = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    return out;
}

// One multi-byte sequence at p; p moves past the bytes it used.
char16_t *DecodeSequence(const unsigned char *&p, const unsigned char *end, char16_t *out)
{
    // The lead byte is consumed whatever follows, so the caller's loop advances even on malformed
    // input.
    const unsigned char lead = *p++;
    int more = 0;
    char32_t code = 0;
    char32_t least = 0; // shorter forms of the same code point are malformed
    // 0xC0 and 0xC1 could only begin overlong ASCII, and 0xF5 and above would pass U+10FFFF. Like
    // stray continuation bytes, they fall to the last branch and give one U+FFFD each.
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1, code = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2, code = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3, code = lead & 0x07, least = kFirstSupplementary;
    } else {
        *out++ = kReplacement;
        return out;
    }
    for (int i = 0; i < more; ++i) {
        // The byte that breaks the sequence is not consumed but decoded next: E2 41 gives U+FFFD
        // and then "A".
        if (p == end || !IsContinuation(*p)) {
            *out++ = kReplacement;
            return out;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 through 0x82 to 0x20AC.
        code = (code << 6) | (*p++ & 0x3F);
    }
    // E0 80 80 adds up to 0, below 0x800, and F4 90 80 80 to 0x110000; each becomes a single
    // U+FFFD.
    if (code < least || code > kLastCodePoint)
        code = kReplacement;
    return PutCodePoint(out, code);
}

// Sets code only on success, so the caller's initial value survives a failure.
bool ParseNumber(std::string_view digits, int base, char32_t &code)
{
    const size_t limit = base == 16 ? kMaxHexDigits : kMaxDecimalDigits;
    // The limit keeps the sum far inside 64 bits, so the loop needs no overflow test. Leading
    // zeros count as digits: nine hex digits are refused even when the value is small.
    if (digits.empty() || digits.size() > limit)
        return false;
    uint64_t value = 0;
    for (char c : digits) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return false;
        value = value * base + digit;
    }
    // Checked before the cast, while the value is still 64 bits wide.
    if (value > kLastCodePoint)
        return false;
    code = static_cast<char32_t>(value);
    return true;
}

// The text of a reference between "&" and ";"; what it stands for, or nothing.
char16_t *DecodeReference(std::string_view name, char16_t *out)
{
    static constexpr struct
    {
        std::string_view Name;
        char16_t Unit;
    } kNamed[] = {{"lt", u'<'}, {"gt", u'>'}, {"amp", u'&'}, {"apos", u'\''}, {"quot", u'"'}};
    for (const auto &entity : kNamed)
        if (name == entity.Name) {
            *out++ = entity.Unit;
            return out;
        }
    char32_t code = 0;
    if (name.size() > 1 && name[0] == '#') {
        // Only a lower-case "x" marks hexadecimal; "#X41" is tried as decimal and fails at the
        // "X".
        const bool hex = name[1] == 'x';
        if (!ParseNumber(name.substr(hex ? 2 : 1), hex ? 16 : 10, code))
            return out;
    }
    // An unknown name leaves code at 0 and ends here, so it gives nothing; "#9" and "#10" do the
    // same.
    if (code < kFirstSpace)
        return out;
    return PutCodePoint(out, code);
}

} // namespace

void XmlDecodeText(std::string_view bytes, WideString &target)
{
    // No byte gives more than one unit (a four-byte sequence gives two).
    const size_t start = target.size();
    // References fit this bound too: "&lt;" turns four bytes into one unit, and "&#x10000;" nine
    // into two.
    target.resize(start + bytes.size());
    // Taken after the resize, which may move the buffer.
    char16_t *out = target.data() + start;
    auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = p + bytes.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c >= 0x80) {
            out = DecodeSequence(p, end, out);
            continue;
        }
        ++p;
        if (c == '&') {
            // The search runs to the end of the bytes, not just over name characters: in "x&y;z"
            // the text "y" is taken as a name, is unknown, and "xz" remains.
            const auto *semicolon = static_cast<const unsigned char *>(
                std::memchr(p, ';', static_cast<size_t>(end - p)));
            if (semicolon == nullptr) {
                *out++ = u'&';
                continue;
            }
            out = DecodeReference(std::string_view(reinterpret_cast<const char *>(p),
                                                   static_cast<size_t>(semicolon - p)),
                                  out);
            p = semicolon + 1;
        } else if (c >= 0x20 || c == '\t')
            *out++ = c;
    }
    // Cuts off the units reserved but not written.
    target.resize(static_cast<size_t>(out - target.data()));
}

namespace {

// Expects a code of at least 0x80, as there is no one-byte form here; XmlAppendEscaped writes
// ASCII itself. U+20AC gives E2 82 AC, the final byte coming from the line shared by all lengths.
void AppendUtf8(AnsiString &out, char32_t code)
{
    if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
    } else if (code < kFirstSupplementary) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    }
    out += static_cast<char>(0x80 | (code & 0x3F));
}

bool IsHighSurrogate(char16_t u)
{
    return u >= 0xD800 && u <= 0xDBFF;
}

bool IsLowSurrogate(char16_t u)
{
    return u >= 0xDC00 && u <= 0xDFFF;
}

// The escape of an ASCII unit, or nullptr when it is written as it is.
const char *Escape(char16_t u, bool attribute)
{
    switch (u) {
    case u'&':
        return "&amp;";
    case u'<':
        return "&lt;";
    case u'>':
        return "&gt;";
    case u'"':
        // Quotes need escaping only inside attribute values, which the writer delimits with double
        // quotes.
        return attribute ? "&quot;" : nullptr;
    case u'\'':
        return attribute ? "&apos;" : nullptr;
    default:
        return nullptr;
    }
}

bool AllowedControl(char16_t u)
{
    return u == u'\t' || u == u'\n' || u == u'\r';
}

// ASCII that goes out as it is.
bool IsPlainAscii(char16_t u, bool attribute)
{
    return u >= 0x20 && u < 0x80 && Escape(u, attribute) == nullptr;
}

// Long texts are mostly plain ASCII: a run of it is copied in one piece.
size_t AppendPlainAscii(AnsiString &out, std::u16string_view text, bool attribute)
{
    size_t n = 0;
    while (n < text.size() && IsPlainAscii(text[n], attribute))
        ++n;
    const size_t old = out.size();
    out.resize(old + n);
    std::copy_n(text.begin(), n, out.begin() + static_cast<std::ptrdiff_t>(old));
    return n;
}

} // namespace

void XmlAppendEscaped(AnsiString &out, std::u16string_view text, bool attribute)
{
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        // The run may be empty, or reach the end of the text; the test after it keeps text[i] in
        // range.
        i += AppendPlainAscii(out, text.substr(i), attribute);
        if (i == n)
            break;
        const char16_t u = text[i];
        if (u < 0x80) {
            if (const char *escaped = Escape(u, attribute))
                out += escaped;
            else if (u >= 0x20 || AllowedControl(u))
                out += static_cast<char>(u);
        } else if (IsHighSurrogate(u) && i + 1 < n && IsLowSurrogate(text[i + 1])) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200, which is U+1F600.
            AppendUtf8(out, kFirstSupplementary + ((char32_t(u) - 0xD800) << 10) +
                                (char32_t(text[i + 1]) - 0xDC00));
            // Skips the low surrogate; the loop's own step then leaves the pair.
            ++i;
        } else if (IsHighSurrogate(u) || IsLowSurrogate(u))
            AppendUtf8(out, kReplacement);
        else if (u != 0xFFFE && u != 0xFFFF)
            AppendUtf8(out, u);
    }
}
