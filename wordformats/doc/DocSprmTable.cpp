/*
 * Translates the numeric property codes of Word 6 and Word 97 lists into one shared set of
 * effects, so that code applying properties, such as DocRowSprm, need not know which generation a
 * file belongs to. A single table pairs each effect with its codes. On first use it is turned into
 * two indexes, a direct array for the 8-bit codes and a sorted vector for the 16-bit ones, and
 * DocSprmEffect then searches the one that fits. A code without a row yields TDocSprm::None.
 */
#include "wordformats/doc/DocSprmTable.h"

#include "wordformats/doc/DocSprmCodes.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Lies outside the range 0 to 255, so it can't be mistaken for a code.
constexpr int kNoWord6 = -1;
constexpr uint16_t kNoWord97 = 0;

// One effect with the code that produces it in each generation; either code may be absent, marked
// by the constants above.
struct Row
{
    TDocSprm effect;
    uint16_t word97;
    // Wider than the 8-bit code so that kNoWord6 fits. Any other value must stay below 256, since
    // it is used as an array index without a check.
    int word6;
};

using S = TDocSprm;

// An effect may appear in several rows when an older and a newer code mean the same to the reader,
// as with PAlignment and the indents; the Word 6 code then stands in one of them only. Where the
// two forms must be told apart, as with PBorderTop and PBorderTopBrc, each has its own effect. A
// code must not be repeated within a generation: for Word 6 the later row would win, and for Word
// 97 the unstable sort would leave the winner open. The order of the rows is otherwise free.
constexpr Row kRows[] = {
    {S::CDeleted, kSprmCFRMarkDel, 65},
    {S::CData, kSprmCFData, 71},
    {S::COle2, kSprmCFOle2, 75},
    {S::CBold, kSprmCFBold, 85},
    {S::CItalic, kSprmCFItalic, 86},
    {S::CStrike, kSprmCFStrike, 87},
    {S::COutline, kSprmCFOutline, 88},
    {S::CShadow, kSprmCFShadow, 89},
    {S::CSmallCaps, kSprmCFSmallCaps, 90},
    {S::CAllCaps, kSprmCFCaps, 91},
    {S::CEngrave, kSprmCFImprint, kNoWord6},
    {S::CEmboss, kSprmCFEmboss, kNoWord6},
    {S::CDoubleStrike, kSprmCDStrike, kNoWord6},
    {S::CSpecial, kSprmCFSpec, 117},
    {S::CObject, kSprmCFObj, 118},
    {S::CFontHint, kSprmCIdctHint, kNoWord6},
    {S::CHighlightIco, kSprmCHighlight, kNoWord6},
    {S::CUnderline, kSprmCKul, 94},
    {S::CColorIco, kSprmCIco, 98},
    {S::CVerticalPos, kSprmCIss, 104},
    {S::CRaise, kSprmCHpsPos, 101},
    {S::CKerning, kSprmCHpsKern, 107},
    {S::CScale, kSprmCCharScale, kNoWord6},
    {S::CLanguage, kSprmCRgLid0_80, 97},
    {S::CPictureBulletFlag, kSprmCPbiGrf, kNoWord6},
    {S::CCharStyle, kSprmCIstd, 80},
    {S::CSize, kSprmCHps, 99},
    {S::CFont, kSprmCRgFtc0, 93},
    {S::CEastAsianFont, kSprmCRgFtc1, kNoWord6},
    {S::CObjectLocation, kSprmCObjLocation, kNoWord6},
    {S::CColor, kSprmCCv, kNoWord6},
    {S::CUnderlineColor, kSprmCCvUl, kNoWord6},
    {S::CPictureBulletIndex, kSprmCPbiIBullet, kNoWord6},
    {S::CPictureLocation, kSprmCPicLocation, 68},
    {S::CSymbol, kSprmCSymbol, 74},
    {S::CSpacing, kSprmCDxaSpace, 96},
    {S::CHighlightShd, kSprmCShd, kNoWord6},
    {S::CPictureScale, kSprmPicScale, 120},

    {S::PStyle, kSprmPIstd, 2},
    {S::PAlignment, kSprmPJc80, 5},
    {S::PAlignment, kSprmPJc, kNoWord6},
    {S::PKeepTogether, kSprmPFKeep, 7},
    {S::PKeepWithNext, kSprmPFKeepFollow, 8},
    {S::PPageBreakBefore, kSprmPFPageBreakBefore, 9},
    {S::PNoLineNumbers, kSprmPFNoLineNumb, 14},
    {S::PNoHyphenation, kSprmPFNoAutoHyph, 44},
    {S::PContextualSpacing, kSprmPFContextualSpacing, kNoWord6},
    {S::PWidowControl, kSprmPFWidowControl, 51},
    {S::PInTable, kSprmPFInTable, 24},
    {S::PRowEnd, kSprmPFTtp, 25},
    {S::PSpaceBeforeAuto, kSprmPFDyaBeforeAuto, kNoWord6},
    {S::PSpaceAfterAuto, kSprmPFDyaAfterAuto, kNoWord6},
    {S::PListLevel, kSprmPIlvl, kNoWord6},
    {S::PNumberingLevel, kNoWord97, 13},
    {S::POutlineLevel, kSprmPOutLvl, kNoWord6},
    {S::PDropCap, kSprmPDcs, 46},
    {S::PListOverride, kSprmPIlfo, kNoWord6},
    {S::PNumbering, kNoWord97, 12},
    {S::PLineSpacing, kSprmPDyaLine, 20},
    {S::PBorderTop, kSprmPBrcTop80, 38},
    {S::PBorderLeft, kSprmPBrcLeft80, 39},
    {S::PBorderBottom, kSprmPBrcBottom80, 40},
    {S::PBorderRight, kSprmPBrcRight80, 41},
    {S::PBorderBetween, kSprmPBrcBetween80, 42},
    {S::PBorderTopBrc, kSprmPBrcTop, kNoWord6},
    {S::PBorderLeftBrc, kSprmPBrcLeft, kNoWord6},
    {S::PBorderBottomBrc, kSprmPBrcBottom, kNoWord6},
    {S::PBorderRightBrc, kSprmPBrcRight, kNoWord6},
    {S::PBorderBetweenBrc, kSprmPBrcBetween, kNoWord6},
    {S::PHugeList, kSprmPHugePapxWord97, kNoWord6},
    {S::PHugeList, kSprmPHugePapx, kNoWord6},
    {S::PRightIndent, kSprmPDxaRight80, 16},
    {S::PRightIndent, kSprmPDxaRight, kNoWord6},
    {S::PLeftIndent, kSprmPDxaLeft80, 17},
    {S::PLeftIndent, kSprmPDxaLeft, kNoWord6},
    {S::PFirstIndent, kSprmPDxaLeft1_80, 19},
    {S::PFirstIndent, kSprmPDxaLeft1, kNoWord6},
    {S::PDropCapDistance, kSprmPDxaFromText, 49},
    {S::PSpaceBefore, kSprmPDyaBefore, 21},
    {S::PSpaceAfter, kSprmPDyaAfter, 22},
    {S::PTabsStored, kSprmPChgTabsPapx, 15},
    {S::PTabsChange, kSprmPChgTabs, 23},
    {S::PShading, kSprmPShd, 47},

    {S::TAlignment, kSprmTJc90, 182},
    {S::TLeftEdge, kSprmTDxaLeft, 183},
    {S::TGapHalf, kSprmTDxaGapHalf, 184},
    {S::TCantSplit, kSprmTFCantSplit, 185},
    {S::THeaderRow, kSprmTTableHeader, 186},
    {S::TBorders80, kSprmTTableBorders80, 187},
    {S::TBorders, kSprmTTableBorders, kNoWord6},
    {S::THeight, kSprmTDyaRowHeight, 189},
    {S::TDefTable, kSprmTDefTable, 190},
    {S::TCellShading80, kSprmTDefTableShd80, 191},
    {S::TCellShading, kSprmTDefTableShd, kNoWord6},
    {S::TBorderColorTop, kSprmTCellTopColor, kNoWord6},
    {S::TBorderColorLeft, kSprmTCellLeftColor, kNoWord6},
    {S::TBorderColorBottom, kSprmTCellBottomColor, kNoWord6},
    {S::TBorderColorRight, kSprmTCellRightColor, kNoWord6},
    {S::TVerticalMerge, kSprmTVertMerge, kNoWord6},
    {S::TVerticalAlignment, kSprmTVertAlign, kNoWord6},
    {S::TCellMargins, kSprmTCellPadding, kNoWord6},
    {S::TDefaultMargins, kSprmTCellPaddingDefault, kNoWord6},
    {S::TTableShading, kSprmTSetShdTable, kNoWord6},
    {S::TBorderTypes, kSprmTCellBrcType, kNoWord6},
    {S::TRelativeWidth, kSprmTTableWidth, kNoWord6},
    {S::TInsertCells, kSprmTInsert, 194},
    {S::TDeleteCells, kSprmTDelete, 195},
    {S::TCellWidths, kSprmTDxaCol, 196},
};

struct Word97Entry
{
    uint16_t code;
    TDocSprm effect;
    // Compares codes alone, so a search can use a probe entry with any effect.
    bool operator<(const Word97Entry &other) const { return code < other.code; }
};

// The two indexes built from kRows. Word 6 codes are few enough for an array with a place for
// each; the 16-bit codes are sparse, so they are kept as a sorted list instead.
struct Lookup
{
    // Places without a row keep the zero value from this initializer, so TDocSprm::None has to be
    // the enumerator with value zero.
    std::array<TDocSprm, 256> word6{};
    std::vector<Word97Entry> word97;

    Lookup()
    {
        // A row feeds both indexes or just one: PNumbering has no Word 97 code and goes only into
        // the array, CEngrave has no Word 6 code and goes only into the vector.
        for (const Row &row : kRows) {
            if (row.word6 != kNoWord6)
                word6[static_cast<size_t>(row.word6)] = row.effect;
            if (row.word97 != kNoWord97)
                word97.push_back({row.word97, row.effect});
        }
        // The rows are grouped by effect and not by code, so the vector must be sorted before
        // DocSprmEffect can search it by halves.
        std::sort(word97.begin(), word97.end());
    }
};

const Lookup &TheLookup()
{
    // Built on the first call, once even if several threads arrive together, and only read from
    // then on.
    static const Lookup lookup;
    return lookup;
}

} // namespace

// Unknown codes are an ordinary result, not an error: the caller gets None and can step over the
// property.
TDocSprm DocSprmEffect(uint16_t code, bool word97)
{
    const Lookup &lookup = TheLookup();
    // The parameter is 16 bits wide for both generations, so a value of 256 or more is turned away
    // before it indexes the array.
    if (!word97)
        return code < lookup.word6.size() ? lookup.word6[code] : TDocSprm::None;
    // Finds the first entry whose code is not below the wanted one, which need not be a match.
    // With codes 10, 20 and 30, a search for 25 stops at 30, and one for 40 stops at the end; the
    // test below turns both into None.
    const auto it = std::lower_bound(lookup.word97.begin(), lookup.word97.end(),
                                     Word97Entry{code, TDocSprm::None});
    return it != lookup.word97.end() && it->code == code ? it->effect : TDocSprm::None;
}
