/*
 * Matches page dimensions to a fixed table of paper sizes and produces the display name or printer
 * code of an entry. The searches share FindIn and differ in the range of rows they scan and in
 * what they return when nothing fits. Row positions are the public index, so the envelope range
 * and the custom index in the header depend on the order of the table.
 */
#include "foundation/PaperSizes.h"

#include "embedded/UITextIds.h"
#include "foundation/text/UITextCatalogue.h"

#include <array>
#include <cstdlib>
#include <vector>

namespace {

constexpr char kDimensionMark = '^';
// Positions after splitting a name at its marks: piece 0 is the text before the first mark, and
// piece 2 lies between the dimensions.
constexpr size_t kFirstDimensionPiece = 1;
constexpr size_t kSecondDimensionPiece = 3;

// Entry 12 has no catalogue text.
constexpr std::array<TPaperSizeInfo, kPaperSizeCount> kPaperSizes{{
    {12240, 15840, 1, kTextUSLetter81_2X11, nullptr},
    {12240, 20160, 5, kTextUSLegal81_2X14, nullptr},
    {24480, 31680, 0, kTextC17X22In, nullptr},
    {15840, 24480, 3, kTextTabloid11X17In, nullptr},
    {7920, 12240, 6, kTextStatement51_2X81_2, nullptr},
    {10440, 15120, 7, kTextExecutive71_4X101_2, nullptr},
    {12240, 18720, 14, kTextFolio81_2X13Inch, nullptr},
    {12189, 15591, 15, kTextQuarto215X275Mm, nullptr},
    {16838, 23811, 8, kTextA3297X420Mm, nullptr},
    {11905, 16838, 9, kTextA4210X297Mm, nullptr},
    {8391, 11905, 11, kTextA5148X210Mm, nullptr},
    {14173, 20069, 12, kTextB4250X354Mm, nullptr},
    {14573, 20635, 12, 0, "B4 (JIS), ^257^ x ^364^ mm"},
    {10318, 14570, 13, kTextB5JIS182X257Mm, nullptr},
    {5580, 12780, 19, kText9Envelope37_8X8, nullptr},
    {5940, 13680, 20, kText10Envelope41_8X9, nullptr},
    {6480, 14940, 21, kText11Envelope41_2X10, nullptr},
    {6840, 15840, 22, kText12Envelope43_4X11, nullptr},
    {7200, 16560, 23, kText14Envelope5X111_2, nullptr},
    {5220, 9360, 38, kText63_4Envelope35_8X, nullptr},
    {5580, 10800, 37, kTextMonarchEnvelope37_8X7, nullptr},
    {18369, 25965, 29, kTextC3Envelope324X458Mm, nullptr},
    {12983, 18369, 30, kTextC4Envelope229X324Mm, nullptr},
    {9184, 12983, 28, kTextC5Envelope162X229Mm, nullptr},
    {6463, 9184, 31, kTextC6Envelope114X162Mm, nullptr},
    {6463, 12983, 32, kTextC65Envelope114X229Mm, nullptr},
    {14173, 20013, 33, kTextB4Envelope250X353Mm, nullptr},
    {9978, 14173, 34, kTextB5Envelope176X250Mm, nullptr},
    {7087, 9978, 35, kTextB6Envelope125X176Mm, nullptr},
    {12472, 17575, 0, kTextE4Envelope220X310Mm, nullptr},
    {8787, 12472, 0, kTextE5Envelope155X220Mm, nullptr},
    {6236, 8787, 0, kTextE6Envelope110X155Mm, nullptr},
    {6236, 12472, 27, kTextE65OrDLEnvelope110X, nullptr},
    {8787, 12643, 0, kTextM5Envelope155X223Mm, nullptr},
    {6350, 12643, 0, kTextM65Envelope112X223Mm, nullptr},
    {6236, 13039, 36, kTextItalianEnvelope110X230Mm, nullptr},
    {-1, -1, 0, kTextCustom, nullptr},
}};

// The limit is inclusive: 11885 to 11925 all count as the A4 width of 11905.
bool Near(int32_t a, int32_t b)
{
    return std::abs(a - b) <= kPaperSizeTolerance;
}

// Both sides must fit in the same orientation, so 16838 x 11905 matches A4 through the second
// pair.
bool Matches(const TPaperSizeInfo &paper, int32_t width, int32_t height)
{
    return (Near(paper.Width, width) && Near(paper.Height, height)) ||
           (Near(paper.Width, height) && Near(paper.Height, width));
}

// Both bounds are inclusive and the lowest matching row wins.
int32_t FindIn(int32_t first, int32_t last, int32_t width, int32_t height)
{
    for (int32_t i = first; i <= last; ++i)
        if (Matches(kPaperSizes[i], width, height))
            return i;
    return -1;
}

} // namespace

// Throws std::out_of_range for an index outside 0 to 36.
const TPaperSizeInfo &PaperSizeInfo(int32_t index)
{
    return kPaperSizes.at(index);
}

// With swap, "B4 (JIS), ^257^ x ^364^ mm" splits into five pieces, pieces 1 and 3 change places,
// and the result reads "B4 (JIS), 364 x 257 mm".
AnsiString GetPaperSizeName(int32_t index, bool swap)
{
    const TPaperSizeInfo &paper = PaperSizeInfo(index);
    // A row with text number 0 must have a StoredName, since the string is then built from that
    // pointer.
    const AnsiString stored = paper.NameTextId ? GetUIText(paper.NameTextId) : paper.StoredName;
    // Split at the marks: text, first dimension, text, second dimension, rest.
    std::vector<AnsiString> pieces(1);
    for (char c : stored) {
        // Each mark starts a new piece, even an empty one, so the positions stay right for a name
        // that begins with a mark.
        if (c == kDimensionMark)
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    // Names with fewer than three marks have no piece 3 and keep their order.
    if (swap && pieces.size() > kSecondDimensionPiece)
        pieces[kFirstDimensionPiece].swap(pieces[kSecondDimensionPiece]);
    AnsiString name;
    for (const AnsiString &piece : pieces)
        name += piece;
    return name;
}

int32_t FindPaperSize(int32_t width, int32_t height)
{
    // Stops at row 35. The custom row holds -1 and would otherwise match tiny sizes, as the
    // tolerance reaches up to 19.
    const int32_t found = FindIn(0, kStandardPaperCount - 1, width, height);
    return found < 0 ? kCustomPaperIndex : found;
}

int32_t FindEnvelopeSize(int32_t width, int32_t height)
{
    return FindIn(kFirstEnvelopePaper, kLastEnvelopePaper, width, height);
}

// Code 0 doesn't prove a custom size, because some standard rows, such as the 17 x 22 inch one,
// have 0 too.
uint32_t GetPaperCode(int32_t width, int32_t height)
{
    return PaperSizeInfo(FindPaperSize(width, height)).PaperCode;
}
