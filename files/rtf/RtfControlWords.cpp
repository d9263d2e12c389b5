/*
 * Finds the number of an RTF control word and cuts such words, with their parameter, out of the
 * input bytes. A lookup goes from the first two letters to a small range of a sorted word list and
 * compares the rest there. LexRtfControlWord comes first: it rewrites the letters in the buffer
 * through the letter table and fills a TRtfToken, on which the token lookup and the parameter
 * functions then work. The lookup tables are built once, on first use, and shared from then on.
 */
#include "files/rtf/RtfControlWords.h"

#include "document/shapes/ShapePropertyNames.h"
#include "files/rtf/RtfByteClasses.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// What is known about one pair of first letters. The longer words that begin with the pair lie
// side by side in the sorted view, so two positions, both inclusive, describe them. Own is the
// number of the word that is just the pair; -1 stands for none.
struct TwoLetterCell
{
    int16_t Own = -1;
    int16_t First = -1; // positions in the sorted view of the words of 3 or more letters
    int16_t Last = -1;
};

struct KeywordIndex
{
    std::array<int16_t, 26> OneLetter;
    // A pair has its cell at 26 times the first letter plus the second: "pict" falls under p = 15
    // and i = 8, cell 398.
    std::array<TwoLetterCell, 26 * 26> TwoLetter;
    std::array<int16_t, kRtfControlWordCount> Sorted; // keyword numbers by word
    std::array<int16_t, 104> Destinations;            // ascending
};

// BuildIndex sorts these by keyword number, so their order here is free, but the array length has
// to change together with that of KeywordIndex::Destinations, which gets one slot for each word.
constexpr std::array<std::string_view, 104> kDestinationWords = {"aftncn",
                                                                 "aftnsep",
                                                                 "aftnsepc",
                                                                 "annotation",
                                                                 "atnauthor",
                                                                 "atnicn",
                                                                 "atnid",
                                                                 "atnref",
                                                                 "atntime",
                                                                 "atrfend",
                                                                 "atrfstart",
                                                                 "author",
                                                                 "autosavedorigfmt",
                                                                 "autosavedorigname",
                                                                 "bkmkend",
                                                                 "bkmkstart",
                                                                 "buptim",
                                                                 "category",
                                                                 "colortbl",
                                                                 "comment",
                                                                 "company",
                                                                 "creatim",
                                                                 "datafield",
                                                                 "do",
                                                                 "doccomm",
                                                                 "dptxbxtext",
                                                                 "falt",
                                                                 "field",
                                                                 "file",
                                                                 "filetbl",
                                                                 "fldinst",
                                                                 "fldrslt",
                                                                 "fnetwork",
                                                                 "fontemb",
                                                                 "fontfile",
                                                                 "fonttbl",
                                                                 "footer",
                                                                 "footerf",
                                                                 "footerl",
                                                                 "footerr",
                                                                 "footnote",
                                                                 "ftncn",
                                                                 "ftnsep",
                                                                 "ftnsepc",
                                                                 "generator",
                                                                 "header",
                                                                 "headerf",
                                                                 "headerl",
                                                                 "headerr",
                                                                 "info",
                                                                 "jpegdata",
                                                                 "keywords",
                                                                 "levelnumbers",
                                                                 "leveltext",
                                                                 "lfolevel",
                                                                 "list",
                                                                 "listlevel",
                                                                 "listoverride",
                                                                 "listoverridetable",
                                                                 "listpicture",
                                                                 "listtable",
                                                                 "listtext",
                                                                 "manager",
                                                                 "nextfile",
                                                                 "nonshppict",
                                                                 "objalias",
                                                                 "objclass",
                                                                 "objdata",
                                                                 "object",
                                                                 "objname",
                                                                 "objsect",
                                                                 "objtime",
                                                                 "operator",
                                                                 "picprop",
                                                                 "pict",
                                                                 "pn",
                                                                 "pnseclvl",
                                                                 "pntext",
                                                                 "pntxta",
                                                                 "pntxtb",
                                                                 "printim",
                                                                 "private1",
                                                                 "result",
                                                                 "revtbl",
                                                                 "revtim",
                                                                 "rxe",
                                                                 "shp",
                                                                 "shpinst",
                                                                 "shppict",
                                                                 "shprslt",
                                                                 "shptxt",
                                                                 "sn",
                                                                 "sp",
                                                                 "stylesheet",
                                                                 "subject",
                                                                 "sv",
                                                                 "svgdata",
                                                                 "tc",
                                                                 "template",
                                                                 "title",
                                                                 "txe",
                                                                 "ud",
                                                                 "upr",
                                                                 "xe"};

// Needs the words in RtfControlWords to be non-empty and to have 'a' to 'z' in their first two
// places, because these letters are turned into array positions without a check.
KeywordIndex BuildIndex()
{
    KeywordIndex index;
    index.OneLetter.fill(-1);
    for (int16_t i = 0; i < kRtfControlWordCount; ++i)
        index.Sorted[i] = i;
    std::sort(index.Sorted.begin(), index.Sorted.end(),
              [](int16_t a, int16_t b) { return RtfControlWords[a] < RtfControlWords[b]; });
    // Positions rise through the loop, so First keeps the first one met for a pair and Last ends
    // on the highest. A two-letter word sorts ahead of the longer words that begin with it and
    // stays outside the range: "field", "file" and "filetbl" share one cell, and "fi" would come
    // before them.
    for (int16_t pos = 0; pos < kRtfControlWordCount; ++pos) {
        const int16_t i = index.Sorted[pos];
        const std::string_view word = RtfControlWords[i];
        const int row = word[0] - 'a';
        if (word.size() == 1) {
            index.OneLetter[row] = i;
            continue;
        }
        TwoLetterCell &cell = index.TwoLetter[row * 26 + (word[1] - 'a')];
        if (word.size() == 2)
            cell.Own = i;
        else {
            cell.Last = pos;
            if (cell.First < 0)
                cell.First = pos;
        }
    }
    // std::find gives the end position for a word that is not in RtfControlWords, which is no
    // keyword number; a new destination word therefore has to be entered in that table too.
    for (size_t d = 0; d < kDestinationWords.size(); ++d)
        index.Destinations[d] = static_cast<int16_t>(
            std::find(RtfControlWords.begin(), RtfControlWords.end(), kDestinationWords[d]) -
            RtfControlWords.begin());
    std::sort(index.Destinations.begin(), index.Destinations.end());
    return index;
}

const KeywordIndex &Index()
{
    static const KeywordIndex index = BuildIndex();
    return index;
}

} // namespace

// Calling this ahead moves the sorting out of the first lookup. It is optional, since the lookups
// go through Index() as well, and repeating it does nothing.
void BuildRtfKeywordIndex()
{
    Index();
}

// Returns the keyword number or -1. The letters must already be in lower case: "Pict" is refused
// at its first letter and "pIct" at its second.
int32_t LookupRtfKeyword(std::string_view letters)
{
    const size_t n = letters.size();
    // This limit has to grow with the longest word of the table, as a longer one could not be
    // found.
    if (n == 0 || n > 19)
        return -1;
    const int row = kRtfLetterTable[static_cast<uint8_t>(letters[0])] - 'a';
    if (row < 0 || letters[0] < 'a')
        return -1;
    const KeywordIndex &index = Index();
    if (n == 1)
        return index.OneLetter[row];
    const int column = static_cast<uint8_t>(letters[1]) - 'a';
    if (column < 0 || column >= 26)
        return -1;
    const TwoLetterCell &cell = index.TwoLetter[row * 26 + column];
    if (n == 2)
        return cell.Own;
    // Without this return the loop would run once with position -1, in front of the array.
    if (cell.First < 0)
        return -1;
    // The cell has settled the first two letters, so the comparison starts at the third. Testing
    // the length first keeps memcmp inside both words. For "file" the entry "field" fails with 5
    // letters against 4, and "file" itself agrees in "le". The result is the keyword number, not
    // the position.
    for (int pos = cell.First; pos <= cell.Last; ++pos) {
        const std::string_view word = RtfControlWords[index.Sorted[pos]];
        if (word.size() == n && std::memcmp(word.data() + 2, letters.data() + 2, n - 2) == 0)
            return index.Sorted[pos];
    }
    return -1;
}

int32_t LookupRtfKeyword(const TRtfToken &token)
{
    return LookupRtfKeyword(
        std::string_view(reinterpret_cast<const char *>(token.Start), token.Letters));
}

// Non-zero when a backslash and a letter stand at p. A backslash as the last byte before end does
// not count.
uint8_t IsRtfControlWordStart(const uint8_t *p, const uint8_t *end)
{
    return end - p >= 2 && p[0] == '\\' ? kRtfLetterTable[p[1]] : 0;
}

bool IsRtfStarGroup(const uint8_t *p, const uint8_t *end)
{
    return end - p >= 3 && p[0] == '{' && p[1] == '\\' && p[2] == '*';
}

// Measures the control word at p, which is its first letter and not the backslash, and changes the
// buffer on the way. Letters counts the letters, Length also the minus, the digits and one closing
// space: "fs24 " gives 2 and 5. A second space is text. Moving the input position is left to the
// caller.
void LexRtfControlWord(uint8_t *p, const uint8_t *end, TRtfToken &token)
{
    token.Start = p;
    uint8_t *q = p;
    for (; q < end && kRtfLetterTable[*q]; ++q)
        *q = kRtfLetterTable[*q];
    token.Letters = static_cast<int32_t>(q - p);
    if (q < end && *q == '-')
        ++q;
    while (q < end && *q >= '0' && *q <= '9')
        ++q;
    if (q < end && *q == ' ')
        ++q;
    token.Length = static_cast<int32_t>(q - p);
}

// Counts the minus as well as the digits: for "li-360 " that is 7 - 2 - 1 = 4.
int32_t RtfParamLength(const TRtfToken &token)
{
    const bool space = token.Length > token.Letters && token.Start[token.Length - 1] == ' ';
    return token.Length - token.Letters - (space ? 1 : 0);
}

// Goes from the last digit to the left, adding digit times scale, and stops at the minus. For
// "li-360" it starts at index 5 and adds 0, 60 and 300 before the minus turns 360 into -360.
// Without a parameter the loop does not run and the result is 0.
int32_t RtfParamValue(const TRtfToken &token)
{
    // Unsigned, so that too long a number wraps around instead of overflowing a signed type:
    // 4294967297 comes out as 1.
    uint32_t sum = 0;
    uint32_t scale = 1;
    int32_t pos = token.Letters + RtfParamLength(token) - 1;
    for (; pos >= token.Letters; --pos) {
        const uint8_t c = token.Start[pos];
        if (c == '-')
            return static_cast<int32_t>(0u - sum);
        if (c < '0' || c > '9')
            break;
        sum += (c - '0') * scale;
        scale *= 10;
    }
    return static_cast<int32_t>(sum);
}

// For words that act as switches: "hyphauto" alone counts as 1, "hyphauto0" as 0. The length is
// tested because RtfParamValue gives 0 for both.
int32_t RtfParamOrOne(const TRtfToken &token)
{
    return RtfParamLength(token) == 0 ? 1 : RtfParamValue(token);
}

// Also takes the -1 of a failed lookup, which matches no entry of the list.
bool IsRtfDestinationWord(int32_t keyword)
{
    const auto &d = Index().Destinations;
    return std::binary_search(d.begin(), d.end(), static_cast<int16_t>(keyword));
}

// Widens byte by byte without decoding, which is right for ASCII names.
int32_t RtfShapePropertyId(std::string_view name)
{
    return ShapePropertyFromName(std::u16string(name.begin(), name.end()));
}

std::string_view RtfShapePropertyName(int32_t number)
{
    return ShapePropertyNameOf(number);
}
