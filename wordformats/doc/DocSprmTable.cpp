#include "wordformats/doc/DocSprmTable.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr int kNoWord6 = -1;
constexpr uint16_t kNoWord97 = 0;

struct Row
{
    TDocSprm effect;
    uint16_t word97;
    int word6;
};

using S = TDocSprm;

constexpr Row kRows[] = {
    {S::CDeleted, 0x0800, 65},           {S::CData, 0x0806, 71},
    {S::COle2, 0x080A, 75},              {S::CBold, 0x0835, 85},
    {S::CItalic, 0x0836, 86},            {S::CStrike, 0x0837, 87},
    {S::COutline, 0x0838, 88},           {S::CShadow, 0x0839, 89},
    {S::CSmallCaps, 0x083A, 90},         {S::CAllCaps, 0x083B, 91},
    {S::CEngrave, 0x0854, kNoWord6},     {S::CEmboss, 0x0858, kNoWord6},
    {S::CDoubleStrike, 0x2A53, kNoWord6}, {S::CSpecial, 0x0855, 117},
    {S::CObject, 0x0856, 118},           {S::CFontHint, 0x286F, kNoWord6},
    {S::CHighlightIco, 0x2A0C, kNoWord6}, {S::CUnderline, 0x2A3E, 94},
    {S::CColorIco, 0x2A42, 98},          {S::CVerticalPos, 0x2A48, 104},
    {S::CRaise, 0x4845, 101},            {S::CKerning, 0x484B, 107},
    {S::CScale, 0x4852, kNoWord6},       {S::CLanguage, 0x486D, 97},
    {S::CPictureBulletFlag, 0x4888, kNoWord6}, {S::CCharStyle, 0x4A30, 80},
    {S::CSize, 0x4A43, 99},              {S::CFont, 0x4A4F, 93},
    {S::CEastAsianFont, 0x4A50, kNoWord6}, {S::CObjectLocation, 0x680E, kNoWord6},
    {S::CColor, 0x6870, kNoWord6},       {S::CUnderlineColor, 0x6877, kNoWord6},
    {S::CPictureBulletIndex, 0x6887, kNoWord6}, {S::CPictureLocation, 0x6A03, 68},
    {S::CSymbol, 0x6A09, 74},            {S::CSpacing, 0x8840, 96},
    {S::CHighlightShd, 0xCA71, kNoWord6}, {S::CPictureScale, 0xCE01, 120},

    {S::PStyle, 0x4600, 2},              {S::PAlignment, 0x2403, 5},
    {S::PAlignment, 0x2461, kNoWord6},   {S::PKeepTogether, 0x2405, 7},
    {S::PKeepWithNext, 0x2406, 8},       {S::PPageBreakBefore, 0x2407, 9},
    {S::PNoLineNumbers, 0x240C, 14},     {S::PNoHyphenation, 0x242A, 44},
    {S::PContextualSpacing, 0x246D, kNoWord6}, {S::PWidowControl, 0x2431, 51},
    {S::PInTable, 0x2416, 24},           {S::PRowEnd, 0x2417, 25},
    {S::PSpaceBeforeAuto, 0x245B, kNoWord6}, {S::PSpaceAfterAuto, 0x245C, kNoWord6},
    {S::PListLevel, 0x260A, kNoWord6},   {S::PNumberingLevel, kNoWord97, 13},
    {S::POutlineLevel, 0x2640, kNoWord6}, {S::PDropCap, 0x442C, 46},
    {S::PListOverride, 0x460B, kNoWord6}, {S::PNumbering, kNoWord97, 12},
    {S::PLineSpacing, 0x6412, 20},       {S::PBorderTop, 0x6424, 38},
    {S::PBorderLeft, 0x6425, 39},        {S::PBorderBottom, 0x6426, 40},
    {S::PBorderRight, 0x6427, 41},       {S::PBorderBetween, 0x6428, 42},
    {S::PBorderTopBrc, 0xC64E, kNoWord6}, {S::PBorderLeftBrc, 0xC64F, kNoWord6},
    {S::PBorderBottomBrc, 0xC650, kNoWord6}, {S::PBorderRightBrc, 0xC651, kNoWord6},
    {S::PBorderBetweenBrc, 0xC652, kNoWord6}, {S::PHugeList, 0x6645, kNoWord6},
    {S::PHugeList, 0x6646, kNoWord6},    {S::PRightIndent, 0x840E, 16},
    {S::PRightIndent, 0x845D, kNoWord6}, {S::PLeftIndent, 0x840F, 17},
    {S::PLeftIndent, 0x845E, kNoWord6},  {S::PFirstIndent, 0x8411, 19},
    {S::PFirstIndent, 0x8460, kNoWord6}, {S::PDropCapDistance, 0x842F, 49},
    {S::PSpaceBefore, 0xA413, 21},       {S::PSpaceAfter, 0xA414, 22},
    {S::PTabsStored, 0xC60D, 15},        {S::PTabsChange, 0xC615, 23},
    {S::PShading, 0xC64D, 47},

    {S::TAlignment, 0x5400, 182},        {S::TLeftEdge, 0x9601, 183},
    {S::TGapHalf, 0x9602, 184},          {S::TCantSplit, 0x3403, 185},
    {S::THeaderRow, 0x3404, 186},        {S::TBorders80, 0xD605, 187},
    {S::TBorders, 0xD613, kNoWord6},     {S::THeight, 0x9407, 189},
    {S::TDefTable, 0xD608, 190},         {S::TCellShading80, 0xD609, 191},
    {S::TCellShading, 0xD612, kNoWord6}, {S::TBorderColorTop, 0xD61A, kNoWord6},
    {S::TBorderColorLeft, 0xD61B, kNoWord6}, {S::TBorderColorBottom, 0xD61C, kNoWord6},
    {S::TBorderColorRight, 0xD61D, kNoWord6}, {S::TVerticalMerge, 0xD62B, kNoWord6},
    {S::TVerticalAlignment, 0xD62C, kNoWord6}, {S::TCellMargins, 0xD632, kNoWord6},
    {S::TDefaultMargins, 0xD634, kNoWord6}, {S::TTableShading, 0xD660, kNoWord6},
    {S::TBorderTypes, 0xD662, kNoWord6}, {S::TRelativeWidth, 0xF614, kNoWord6},
    {S::TInsertCells, 0x7621, 194},      {S::TDeleteCells, 0x5622, 195},
    {S::TCellWidths, 0x7623, 196},
};

struct Word97Entry
{
    uint16_t code;
    TDocSprm effect;
    bool operator<(const Word97Entry &other) const { return code < other.code; }
};

struct Lookup
{
    std::array<TDocSprm, 256> word6{};
    std::vector<Word97Entry> word97;

    Lookup()
    {
        for (const Row &row : kRows) {
            if (row.word6 != kNoWord6)
                word6[static_cast<size_t>(row.word6)] = row.effect;
            if (row.word97 != kNoWord97)
                word97.push_back({row.word97, row.effect});
        }
        std::sort(word97.begin(), word97.end());
    }
};

const Lookup &TheLookup()
{
    static const Lookup lookup;
    return lookup;
}

} // namespace

TDocSprm DocSprmEffect(uint16_t code, bool word97)
{
    const Lookup &lookup = TheLookup();
    if (!word97)
        return code < lookup.word6.size() ? lookup.word6[code] : TDocSprm::None;
    const auto it = std::lower_bound(lookup.word97.begin(), lookup.word97.end(),
                                     Word97Entry{code, TDocSprm::None});
    return it != lookup.word97.end() && it->code == code ? it->effect : TDocSprm::None;
}
