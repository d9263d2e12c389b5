#include "foundation/PaperSizes.h"

#include "foundation/text/UITextCatalogue.h"

#include <array>
#include <cstdlib>
#include <vector>

namespace {

constexpr char kDimensionMark = '^';
constexpr size_t kFirstDimensionPiece = 1;
constexpr size_t kSecondDimensionPiece = 3;

// Entry 12 has no catalogue text; entries 0-11 are texts 942-953, entries 13-36 are 954-977.
constexpr std::array<TPaperSizeInfo, kPaperSizeCount> kPaperSizes{{
    {12240, 15840, 1, 942, nullptr},
    {12240, 20160, 5, 943, nullptr},
    {24480, 31680, 0, 944, nullptr},
    {15840, 24480, 3, 945, nullptr},
    {7920, 12240, 6, 946, nullptr},
    {10440, 15120, 7, 947, nullptr},
    {12240, 18720, 14, 948, nullptr},
    {12189, 15591, 15, 949, nullptr},
    {16838, 23811, 8, 950, nullptr},
    {11905, 16838, 9, 951, nullptr},
    {8391, 11905, 11, 952, nullptr},
    {14173, 20069, 12, 953, nullptr},
    {14573, 20635, 12, 0, "B4 (JIS), ^257^ x ^364^ mm"},
    {10318, 14570, 13, 954, nullptr},
    {5580, 12780, 19, 955, nullptr},
    {5940, 13680, 20, 956, nullptr},
    {6480, 14940, 21, 957, nullptr},
    {6840, 15840, 22, 958, nullptr},
    {7200, 16560, 23, 959, nullptr},
    {5220, 9360, 38, 960, nullptr},
    {5580, 10800, 37, 961, nullptr},
    {18369, 25965, 29, 962, nullptr},
    {12983, 18369, 30, 963, nullptr},
    {9184, 12983, 28, 964, nullptr},
    {6463, 9184, 31, 965, nullptr},
    {6463, 12983, 32, 966, nullptr},
    {14173, 20013, 33, 967, nullptr},
    {9978, 14173, 34, 968, nullptr},
    {7087, 9978, 35, 969, nullptr},
    {12472, 17575, 0, 970, nullptr},
    {8787, 12472, 0, 971, nullptr},
    {6236, 8787, 0, 972, nullptr},
    {6236, 12472, 27, 973, nullptr},
    {8787, 12643, 0, 974, nullptr},
    {6350, 12643, 0, 975, nullptr},
    {6236, 13039, 36, 976, nullptr},
    {-1, -1, 0, 977, nullptr},
}};

bool Near(int32_t a, int32_t b)
{
    return std::abs(a - b) <= kPaperSizeTolerance;
}

bool Matches(const TPaperSizeInfo &paper, int32_t width, int32_t height)
{
    return (Near(paper.Width, width) && Near(paper.Height, height)) ||
           (Near(paper.Width, height) && Near(paper.Height, width));
}

int32_t FindIn(int32_t first, int32_t last, int32_t width, int32_t height)
{
    for (int32_t i = first; i <= last; ++i)
        if (Matches(kPaperSizes[i], width, height))
            return i;
    return -1;
}

} // namespace

const TPaperSizeInfo &PaperSizeInfo(int32_t index)
{
    return kPaperSizes.at(index);
}

AnsiString GetPaperSizeName(int32_t index, bool swap)
{
    const TPaperSizeInfo &paper = PaperSizeInfo(index);
    const AnsiString stored = paper.NameTextId ? GetUIText(paper.NameTextId) : paper.StoredName;
    // Split at the marks: text, first dimension, text, second dimension, rest.
    std::vector<AnsiString> pieces(1);
    for (char c : stored) {
        if (c == kDimensionMark)
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    if (swap && pieces.size() > kSecondDimensionPiece)
        pieces[kFirstDimensionPiece].swap(pieces[kSecondDimensionPiece]);
    AnsiString name;
    for (const AnsiString &piece : pieces)
        name += piece;
    return name;
}

int32_t FindPaperSize(int32_t width, int32_t height)
{
    const int32_t found = FindIn(0, kStandardPaperCount - 1, width, height);
    return found < 0 ? kCustomPaperIndex : found;
}

int32_t FindEnvelopeSize(int32_t width, int32_t height)
{
    return FindIn(kFirstEnvelopePaper, kLastEnvelopePaper, width, height);
}

uint32_t GetPaperCode(int32_t width, int32_t height)
{
    return PaperSizeInfo(FindPaperSize(width, height)).PaperCode;
}
