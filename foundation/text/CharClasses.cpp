/*
 * Answers two questions about a UTF-16 unit: whether it belongs to a fixed character class, and
 * whether it ends a word. The classes are built once, on first use, as sorted sets that are
 * searched by bisection. Word classification starts from the punctuation class, fills in other
 * units from Qt's Unicode categories as they are asked for, and can be overridden per unit. Its
 * state is a single cache shared by the whole process, which even the query IsWordSeparator writes
 * to.
 */
#include "foundation/text/CharClasses.h"

#include <QChar>

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace {

using CharSet = std::vector<WideChar>;

void AddRange(CharSet &set, WideChar first, WideChar last)
{
    // The int counter can pass 0xFFFF; a WideChar counter would wrap to 0 and loop forever if last
    // were 0xFFFF.
    for (int c = first; c <= last; ++c)
        set.push_back(static_cast<WideChar>(c));
}

void AddChars(CharSet &set, std::u16string_view chars)
{
    set.insert(set.end(), chars.begin(), chars.end());
}

CharSet Sorted(CharSet set)
{
    std::sort(set.begin(), set.end());
    set.erase(std::unique(set.begin(), set.end()), set.end());
    return set;
}

CharSet Union(CharSet set, const CharSet &more)
{
    set.insert(set.end(), more.begin(), more.end());
    return Sorted(std::move(set));
}

CharSet Spaces()
{
    CharSet s;
    AddChars(s, u"\u000B\u0020\u00A0\u1680");
    AddRange(s, 0x2000, 0x200B);
    AddChars(s, u"\u202F\u205F\u3000\uFEFF");
    return s;
}

CharSet Controls(WideChar first, WideChar last)
{
    CharSet s;
    AddRange(s, first, last);
    return s;
}

CharSet Chars(std::u16string_view chars)
{
    CharSet s;
    AddChars(s, chars);
    return s;
}

CharSet WordPunctuation(const CharSet &spaces)
{
    CharSet s;
    AddRange(s, 0x0002, 0x000A);
    AddChars(s, u"\u000C\u0010!\"#$%()*+,-./:;<=>?@[\\]^_{}~\u007C");
    AddChars(s, u"¡£©«®°»¿\u2011\u2013\u2014“”„…€™");
    return Union(s, spaces);
}

CharSet InvalidNameChars()
{
    CharSet s;
    AddChars(s, u"\"*/:<>?[\\]{}\u007C");
    AddRange(s, 0x0000, 0x001F);
    return s;
}

CharSet UrlChars()
{
    CharSet s;
    AddChars(s, u"!\"#$%&'()*+,-./:;<=>?@[\\]_~");
    AddRange(s, u'0', u'9');
    AddRange(s, u'A', u'Z');
    AddRange(s, u'a', u'z');
    return s;
}

std::array<CharSet, kCharClassCount> BuildClasses()
{
    const CharSet spaces = Spaces();
    const CharSet invalidNames = InvalidNameChars();
    // Entry n - 1 is class n of TCharClass, so the order here and in the enum must change
    // together.
    std::array<CharSet, kCharClassCount> c = {
        spaces,
        Union(Controls(0x0000, 0x0009), spaces),
        Chars(u"\u000B\u00A0\u202F\uFEFF"),
        Chars(u"\"'`«»‘’“”„"),
        Chars(u"\u000C\u000F-\u2010\u2011\u2013\u2014\u2015"),
        WordPunctuation(spaces),
        Union(Controls(0x0002, 0x0009), spaces),
        Controls(0x0002, 0x0008),
        invalidNames,
        Union(invalidNames, spaces),
        Chars(u"\u0002\u0004\u0005\u000B\u000C\u000F\u0020\u00A0"),
        UrlChars(),
        Chars(u"!\"%&()+,-.:;<>?@]"),
        Chars(u"!\"'(),.:;?`«»‘’“”„"),
    };
    // UrlChars, for one, adds '~' (0x7E) before '0' (0x30); left unsorted, the binary search in
    // IsInCharClass would miss members.
    for (CharSet &set : c)
        set = Sorted(std::move(set));
    return c;
}

const std::array<CharSet, kCharClassCount> &Classes()
{
    static const std::array<CharSet, kCharClassCount> classes = BuildClasses();
    return classes;
}

// Word classes, two bits per UTF-16 unit.
constexpr uint8_t kWordChar = 0;
constexpr uint8_t kSeparator = 1;
// Both bits set, so filling a byte with 0xFF marks its four units as unknown.
constexpr uint8_t kUnknown = 3;

struct WordCharCache
{
    std::array<uint8_t, 0x10000 / 4> bits;
    bool customMode = false;

    // U+002D is 45: its class sits in byte 45 >> 2 = 11, shifted by (45 & 3) * 2 = 2 bits.
    uint8_t Get(WideChar ch) const { return (bits[ch >> 2] >> ((ch & 3) * 2)) & 3; }
    void Set(WideChar ch, uint8_t v)
    {
        const int shift = (ch & 3) * 2;
        // The old two bits are cleared first, so a separator can become a word character again; v
        // must be 0 to 3.
        bits[ch >> 2] = static_cast<uint8_t>((bits[ch >> 2] & ~(3 << shift)) | (v << shift));
    }
};

void FillStartState(WordCharCache &cache)
{
    cache.bits.fill(0xFF);
    for (WideChar ch : CharClassMembers(ccWordPunctuation))
        cache.Set(ch, kSeparator);
    // U+000F is not in ccWordPunctuation and, as a control character, would otherwise be worked
    // out as a separator.
    cache.Set(u'\u000F', kWordChar);
    // Unicode counts these as letters or numbers, so without these entries they would become word
    // characters.
    for (WideChar ch : std::u16string_view(u"²³¹º¼½¾"))
        cache.Set(ch, kSeparator);
}

WordCharCache &Cache()
{
    static WordCharCache cache = [] {
        WordCharCache c;
        FillStartState(c);
        return c;
    }();
    return cache;
}

// Letters, digits and the marks that combine with them make up words.
bool IsAlphaNumeric(WideChar ch)
{
    const QChar q(ch);
    return q.isLetterOrNumber() || q.isMark();
}

} // namespace

std::span<const WideChar> CharClassMembers(int n)
{
    // A number outside 1 to 14 throws std::out_of_range; for 0 the index converts to a huge
    // unsigned value.
    return Classes().at(n - 1);
}

bool IsInCharClass(int n, WideChar ch)
{
    const auto members = CharClassMembers(n);
    return std::binary_search(members.begin(), members.end(), ch);
}

bool IsWordSeparator(WideChar ch)
{
    WordCharCache &cache = Cache();
    // Cached classes, SetCharWordClass entries included, are bypassed but kept, and count again
    // once the mode is off.
    if (cache.customMode)
        return IsInCharClass(ccCustomSeparators, ch);
    uint8_t v = cache.Get(ch);
    if (v == kUnknown) {
        v = IsAlphaNumeric(ch) ? kWordChar : kSeparator;
        cache.Set(ch, v);
    }
    return v == kSeparator;
}

bool IsNonSpaceSeparator(WideChar ch)
{
    return IsWordSeparator(ch) && !IsInCharClass(ccSpaces, ch);
}

void SetCharWordClass(WideChar ch, int wordClass)
{
    Cache().Set(ch, wordClass ? kSeparator : kWordChar);
}

void SetApostrophesWordClass(int mode, bool apostrophesArePunctuation)
{
    const int wordClass = mode == 2 ? apostrophesArePunctuation : mode;
    for (WideChar ch : {u'\u0027', u'\u0060', u'\u2018', u'\u2019'})
        SetCharWordClass(ch, wordClass);
}

void SetCustomSeparatorMode(bool on)
{
    Cache().customMode = on;
}

bool IsCustomSeparatorMode()
{
    return Cache().customMode;
}

void ResetWordCharCache()
{
    // Also drops what SetCharWordClass and SetApostrophesWordClass stored, so they must be called
    // again afterwards; customMode stays as it was.
    FillStartState(Cache());
}

bool IsCJKChar(WideChar ch)
{
    // The first two ranges leave out U+2FE0 to U+2FEF between them. The blank U+3000 counts as
    // CJK, while Hangul syllables from U+AC00 do not.
    return (ch >= 0x2E80 && ch <= 0x2FDF) || (ch >= 0x2FF0 && ch <= 0x9FFF) ||
           (ch >= 0xF900 && ch <= 0xFAFF) || (ch >= 0xFE30 && ch <= 0xFE4F);
}
